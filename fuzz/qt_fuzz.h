#pragma once
// What the fuzz targets that need a Qt application share: a check that
// stops the run as a finding, and the application started once, on the
// offscreen platform. Include it from the one source file of a target: it
// defines the target's leak suppressions.
#include <QByteArray>

#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// The application (QGuiApplication or QApplication) for the whole run.
template <typename Application>
int start_application(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static Application app(*argc, *argv);
    return 0;
}

}  // namespace

// The font database that a QGuiApplication loads is fontconfig's, which
// keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
