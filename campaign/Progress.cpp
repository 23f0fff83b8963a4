/*
 * Keeps one record for each level won, and reads and writes them as lines of text. parse builds
 * the records line by line, setting aside the faults of single lines while throwing when the whole
 * text is unusable; text writes the form that parse takes. Lookups go by file name through find,
 * and those for a time or a medal then also ask for the same hash. A win has to be recorded before
 * its medal, since recordMedal only changes a record that is there.
 */
#include "campaign/Progress.h"

#include <sstream>

#include "io/ReadError.h"
#include "io/TextTokens.h"
#include "replay/RunLog.h"

namespace {
const char* const HEADER = "tarnwick-progress 1";
const long MAX_MS = 1000L * 60 * 60 * 24 * 365;  // a year of play: anything longer is damage

// Whole milliseconds, digits only.
bool readMs(const std::string& word, long& ms)
{
    // Twelve digits at most keeps the sum below within a 64-bit long, but still allows
    // 999999999999, so the limit is checked again at the end.
    if (word.empty() || word.size() > 12) {
        return false;
    }
    long value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    ms = value;
    return value <= MAX_MS;
}
// The rest of a line after its first `skip` words, blanks inside kept.
std::string restOf(const std::string& line, int skip)
{
    // Each pass skips the blanks before a word and then the word itself, leaving `at` just past
    // it. For "medal HASH gold My Level" and a skip of 3, `at` ends after "gold" and the rest is
    // "My Level". The line must hold more than `skip` words, or substr would be asked to start
    // past the end and throw.
    std::size_t at = 0;
    for (int skipped = 0; skipped < skip; ++skipped) {
        at = line.find_first_of(TextTokens::BLANKS, line.find_first_not_of(TextTokens::BLANKS, at));
    }
    std::string rest = line.substr(line.find_first_not_of(TextTokens::BLANKS, at));
    rest.erase(rest.find_last_not_of(TextTokens::BLANKS) + 1);
    return rest;
}
}  // namespace

// "medal HASH MEDAL NAME", for a level won on an earlier line.
void Progress::readMedal(Progress& progress, const std::vector<std::string>& words, const std::string& line, int number,
                         const std::string& path)
{
    Medal medal = Medal::NONE;
    // Four words at least means a name is there for restOf to find.
    if (words.size() < 4 || !MedalTargets::fromName(words[2], medal)) {
        throw ReadError(ReadError::Kind::UNKNOWN_ENTITY, path, number, "is not \"medal HASH MEDAL NAME\"");
    }
    const std::string fileName = restOf(line, 3);
    for (Record& r : progress.entries) {
        // Both must match: a medal belongs to one version of a level, not to its name alone.
        if (r.hash == words[1] && r.fileName == fileName) {
            r.medal = medal;
            return;
        }
    }
    throw ReadError(ReadError::Kind::MISSING_ENTRY, path, number, "a medal for a level not won above it");
}

Medal Progress::medal(const std::string& fileName, const std::string& hash) const
{
    const Record* r = find(fileName);
    // A record for another version of the file counts as no medal.
    return r == nullptr || r->hash != hash ? Medal::NONE : r->medal;
}

bool Progress::recordMedal(const std::string& fileName, const std::string& hash, Medal medal)
{
    for (Record& r : entries) {
        // Relies on Medal's values rising from NONE to the best, so an equal or lesser medal
        // changes nothing and gives false.
        if (r.fileName == fileName && r.hash == hash && medal > r.medal) {
            r.medal = medal;
            return true;
        }
    }
    return false;
}

// The run files' hash, so a level is known by one fingerprint everywhere.
std::string Progress::hashOf(const std::string& bytes)
{
    std::istringstream in(bytes);
    return RunLog::hashOf(in);
}

std::string Progress::hashOfFile(const std::string& path)
{
    try {
        return RunLog::hashOfFile(path);
    } catch (const ReadError&) {
        return "";
    }
}

namespace {
// The fields of one "won" line, or the reason it cannot be read.
std::string readRecord(const std::string& line, const std::vector<std::string>& words, Progress::Record& record,
                       ReadError::Kind& kind)
{
    // Reading words[0] is sound because parse skips lines without words; four words at least means
    // the name below is not empty.
    if (words[0] != "won" || words.size() < 4) {
        kind = ReadError::Kind::UNKNOWN_ENTITY;
        return "is not \"won HASH BEST_MS NAME\"";
    }
    // Set ahead of the checks, as both faults below are reported under this kind.
    kind = ReadError::Kind::BAD_NUMBER;
    if (!RunLog::isHash(words[1])) {
        return "the hash is not 16 hexadecimal digits";
    }
    record.hash = words[1];
    // A fault here leaves the hash already filled in; parse drops such a record unused.
    if (!readMs(words[2], record.bestMs)) {
        return "the best time is not whole milliseconds";
    }
    // The name is the rest of the line, blanks inside it kept.
    std::size_t at = 0;
    for (int skipped = 0; skipped < 3; ++skipped) {
        at = line.find_first_of(TextTokens::BLANKS, line.find_first_not_of(TextTokens::BLANKS, at));
    }
    record.fileName = line.substr(line.find_first_not_of(TextTokens::BLANKS, at));
    record.fileName.erase(record.fileName.find_last_not_of(TextTokens::BLANKS) + 1);
    // No reason means the record is complete.
    return "";
}
}  // namespace

// Goes through the text once: blank lines and # lines are passed over, the first other line must
// be the header, and each later one is a medal or a win. Faults in those lines go to `skipped` and
// reading goes on.
Progress Progress::parse(std::istream& in, const std::string& path, std::vector<ReadError>& skipped)
{
    Progress progress;
    std::vector<int> lineOf;  // the line each record was read from
    std::string line;
    int number = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> words = TextTokens::split(line, TextTokens::BLANKS);
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        if (!headerSeen) {
            // The whole line is compared, not its words, so a space before or after the header is
            // refused too.
            if (line != HEADER) {
                throw ReadError(ReadError::Kind::BAD_HEADER, path, number,
                                "does not start with \"" + std::string(HEADER) + "\"");
            }
            headerSeen = true;
            continue;
        }
        if (words[0] == "medal") {
            // A medal line that cannot be read is skipped like any other.
            try {
                // Looks only among the records read so far, which is why a medal line has to
                // follow its "won" line.
                readMedal(progress, words, line, number, path);
            } catch (const ReadError& e) {
                skipped.push_back(e);
            }
            continue;
        }
        Record record;
        ReadError::Kind kind = ReadError::Kind::BAD_NUMBER;
        const std::string fault = readRecord(line, words, record, kind);
        if (!fault.empty()) {
            skipped.emplace_back(kind, path, number, fault);
            continue;
        }
        // The first line for a file name stands, even when the later one has another hash or a
        // better time.
        const Record* earlier = progress.find(record.fileName);
        if (earlier != nullptr) {
            const int first = lineOf[static_cast<std::size_t>(earlier - progress.entries.data())];
            skipped.emplace_back(ReadError::Kind::TOO_MANY_ENTRIES, path, number,
                                 "names a level already on line " + std::to_string(first));
            continue;
        }
        progress.entries.push_back(record);
        // Pushed together with the record, to keep the two lists in step.
        lineOf.push_back(number);
    }
    // The loop ends the same way at the end of the text and at a read error. This is asked before
    // the header, so a failed read is not reported as empty.
    if (in.bad()) {
        throw ReadError(ReadError::Kind::READ_FAILED, path, 0, "could not be read");
    }
    if (!headerSeen) {
        throw ReadError(ReadError::Kind::BAD_HEADER, path, 0, "is empty");
    }
    return progress;
}

std::string Progress::text() const
{
    std::ostringstream out;
    out << "# Tarnwick's saved progress: for each level won, its file's hash, the\n"
           "# best time in milliseconds of game time, and the file's name.\n"
        << HEADER << "\n";
    for (const Record& r : entries) {
        out << "won " << r.hash << " " << r.bestMs << " " << r.fileName << "\n";
        // Written straight after its "won" line, where readMedal can find the record; NONE has no
        // line.
        if (r.medal != Medal::NONE) {
            out << "medal " << r.hash << " " << MedalTargets::name(r.medal) << " " << r.fileName << "\n";
        }
    }
    return out.str();
}

const Progress::Record* Progress::find(const std::string& fileName) const
{
    for (const Record& r : entries) {
        if (r.fileName == fileName) {
            // Points into the entries, so it holds only until a record is added.
            return &r;
        }
    }
    return nullptr;
}

bool Progress::won(const std::string& fileName) const
{
    return find(fileName) != nullptr;
}

long Progress::best(const std::string& fileName, const std::string& hash) const
{
    const Record* r = find(fileName);
    // -1 cannot be mistaken for a time, since readMs takes no minus sign.
    return r == nullptr || r->hash != hash ? -1 : r->bestMs;
}

bool Progress::recordWin(const std::string& fileName, const std::string& hash, long ms)
{
    for (Record& r : entries) {
        if (r.fileName != fileName) {
            continue;
        }
        // Against a best of 61000 for the same version, 61000 gives false and 60500 is stored. A
        // win of another version gets past this even when slower.
        if (r.hash == hash && r.bestMs <= ms) {
            return false;
        }
        // Has to come before the hash is overwritten, or the change of version would no longer
        // show and the old medal would stay.
        if (r.hash != hash) {
            r.medal = Medal::NONE;
        }
        r.hash = hash;
        r.bestMs = ms;
        return true;
    }
    // A first win, with the medal left at NONE until recordMedal is called.
    entries.push_back(Record{hash, ms, fileName});
    return true;
}
