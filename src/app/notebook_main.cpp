// The program entry: the main window is the program. Its construction runs the
// whole start-up; the program ends when the window is destroyed.
#include "app/main_window.h"
#include "app/controls.h"
#include "app/one_copy.h"
#include "app/translations.h"
#include "ui/fonts.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The standard dialogs and buttons speak Chinese when Qt's translations are there.
    app::install_standard_translations();
    // Every window, message boxes and windows without an owner included,
    // carries the program's icon.
    QApplication::setWindowIcon(ui::pictures::program_icon());
    ui::install_font_substitutes();
    ui::install_application_font();

    // One copy per program folder, decided before anything is written (the
    // settings, the notebook's indexes, the login): a later start brings the
    // running copy forward and ends.
    app::OneCopy one_copy;
    if (!one_copy.claim_program_folder())
        return 0;
    QPointer<app::MainWindow> window;
    one_copy.serve([&window] { return window.data(); });

    window = new app::MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, &application, &QApplication::quit);
    if (window->state().login_passed == 0) {
        // A refused login: the window is never shown and nothing is stored.
        delete window;
        return 0;
    }
    window->show();
    return application.exec();
}
