/*
 * Joins a level's file, its lock and its recovery file, all made for the same path. A save goes in
 * rounds: check names one obstacle, allow records the answer, and check runs again until it
 * returns NOTHING. The caller has to keep that order, since save writes without consulting check.
 */
#include "editor/EditorFiles.h"

#include <utility>

#include "editor/LevelFile.h"
#include "editor/LevelLock.h"
#include "editor/RecoveryFile.h"
#include "io/SafeFile.h"

// Members initialise in declaration order, so file is set before lock and recovery ask it for the
// path; levelFile must not be null.
EditorFiles::EditorFiles(std::unique_ptr<LevelFile> levelFile)
    : file(std::move(levelFile)),
      lock(std::make_unique<LevelLock>(file->getPath())),
      recovery(std::make_unique<RecoveryFile>(file->getPath()))
{
}

EditorFiles::~EditorFiles() = default;

const std::string& EditorFiles::getPath() const
{
    return file->getPath();
}

bool EditorFiles::isNew() const
{
    return file->isNew();
}

long EditorFiles::otherEditor() const
{
    return lock->getOtherProcess();
}

const std::string& EditorFiles::offeredRecovery() const
{
    return recovery->getOfferedPath();
}

// For dropped lines and a read-only file unchanged on disk, it returns DROPS, then READ_ONLY once
// DROPS is allowed.
EditorFiles::Ask EditorFiles::check(bool dropsLines) const
{
    if (dropsLines && !allowedDrops) {
        return Ask::DROPS;
    }
    if (file->changedOnDisk() && !allowedOverwrite) {
        return Ask::CHANGED_ON_DISK;
    }
    if (file->isReadOnly() && !allowedReadOnly) {
        return Ask::READ_ONLY;
    }
    return Ask::NOTHING;
}

void EditorFiles::allow(Ask what)
{
    allowedDrops = allowedDrops || what == Ask::DROPS;
    allowedOverwrite = allowedOverwrite || what == Ask::CHANGED_ON_DISK;
    allowedReadOnly = allowedReadOnly || what == Ask::READ_ONLY;
}

void EditorFiles::forgetAllowed()
{
    allowedDrops = false;
    allowedOverwrite = false;
    allowedReadOnly = false;
}

void EditorFiles::save(const std::string& bytes)
{
    // Cleared before the write, so a save that throws also has to ask again.
    forgetAllowed();
    file->save(bytes);
    diskNoticed = false;
    // Reached only if the write did not throw, so a failed save leaves the recovery file alone.
    recovery->discard();
}

std::string EditorFiles::reload()
{
    diskNoticed = false;
    return file->reload();
}

bool EditorFiles::noticeChangeOnDisk()
{
    // Once noticed, the first test returns without asking the file again.
    if (diskNoticed || file->isNew() || !file->changedOnDisk()) {
        return false;
    }
    diskNoticed = true;
    return true;
}

void EditorFiles::changed(double now)
{
    recovery->changed(now);
}

bool EditorFiles::isRecoveryDue(double now) const
{
    return recovery->isDue(now);
}

void EditorFiles::keepUnsaved(const std::string& text)
{
    recovery->write(text);
}

void EditorFiles::tookOffered()
{
    recovery->takeOver();
}

void EditorFiles::discardOffered()
{
    recovery->discardOffered();
}

std::string EditorFiles::readOffered() const
{
    return SafeFile::read(recovery->getOfferedPath());
}

void EditorFiles::discardRecovery()
{
    recovery->discard();
}
