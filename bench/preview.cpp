// The editor's 3-D map on a level: after each edit the game's scene is
// built again from the text (rebuild), drawn from above (draw) and read
// back into the picture kept for later frames (keep). Prints the median and
// worst of each, in milliseconds, over --edits=N edits of one dot; then the
// same picture drawn in steps of 25 ms as the window draws it: its begin
// (the scene's once-a-picture advance), the longest step (which holds input
// up) and how many steps a picture takes.
// Usage: bench_preview [--edits=N] LEVEL  (bench_editor --print-level makes
// the big level).
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/EditSession.h"
#include "editor/TopView.h"
#include "editor/gl/PictureCache.h"
#include "editor/gl/ScenePreview.h"
#include "io/SafeFile.h"
#include "scene/GlSetup.h"

namespace {

// As the editor's window steps its picture.
const double STEP_SECONDS = 0.025;

double millisSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* name, std::vector<double> millis)
{
    std::sort(millis.begin(), millis.end());
    std::printf("%-8s median %8.1f   worst %8.1f\n", name, millis[millis.size() / 2], millis.back());
}

}  // namespace

int main(int argc, char** argv)
{
    int edits = 10;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--edits=", 8) == 0) {
            edits = std::max(1, std::atoi(argv[i] + 8));
        } else {
            path = argv[i];
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: bench_preview [--edits=N] LEVEL\n");
        return 2;
    }
    EditSession session(path, SafeFile::read(path));
    int dot = 0;
    for (const Placed& p : session.getPlaced()) {
        dot = dot == 0 && p.keyword == "DOT" ? p.line : dot;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    TopView view;
    glutInitWindowSize(view.getWindowWidth(), view.getWindowHeight());
    glutCreateWindow("bench_preview");
    glutDisplayFunc([] {});
    GlSetup::applyFixedState();
    view.fit(session.getWidth(), session.getHeight());
    ScenePreview preview;
    PictureCache picture;
    std::vector<double> rebuild;
    std::vector<double> draw;
    std::vector<double> keep;
    std::vector<double> begin;
    std::vector<double> step;
    std::vector<double> steps;
    for (int i = 0; i < edits; ++i) {
        session.move(dot, i % 2 == 0 ? 0.1 : -0.1, 0.0);
        preview.show(session.text());
        auto start = std::chrono::steady_clock::now();
        preview.canDraw();
        rebuild.push_back(millisSince(start));
        start = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        preview.drawTop(view);
        glFinish();
        draw.push_back(millisSince(start));
        start = std::chrono::steady_clock::now();
        picture.keep(PictureCache::keyOf(session.getRevision(), view), view);
        keep.push_back(millisSince(start));
        glutSwapBuffers();
        // The same picture drawn in steps, as the editor's window draws it
        // between events: the longest step holds the window up.
        session.move(dot, 0.0, i % 2 == 0 ? 0.1 : -0.1);
        preview.show(session.text());
        preview.canDraw();
        PictureCache::Key key = PictureCache::keyOf(session.getRevision(), view);
        start = std::chrono::steady_clock::now();
        if (!preview.beginTop(view, key)) {
            std::fprintf(stderr, "bench_preview: no frame buffer to draw in steps\n");
            return 1;
        }
        begin.push_back(millisSince(start));
        int count = 0;
        for (bool done = false; !done; ++count) {
            auto from = std::chrono::steady_clock::now();
            done = preview.stepTop(view, STEP_SECONDS, picture);
            glFinish();
            step.push_back(millisSince(from));
        }
        steps.push_back(count);
    }
    std::printf("%s: %zu lines, %d edits\n", path.c_str(), session.getDocument().lineCount(), edits);
    report("rebuild", rebuild);
    report("draw", draw);
    report("keep", keep);
    report("begin", begin);
    report("step", step);
    report("steps", steps);
    return 0;
}
