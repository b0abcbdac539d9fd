#pragma once
// The real yes/no box inside the program's own flows: a watch that waits for
// the next box to come up and then acts on it with real keys and clicks, and
// the things a person may do to a question that must not answer it.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace real_question {

inline QAbstractButton* button_of(QMessageBox* box, const QString& caption)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == caption)
            return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

inline void click(QMessageBox* box, const QString& caption)
{
    if (QAbstractButton* b = button_of(box, caption))
        QTest::mouseClick(b, Qt::LeftButton);
}

// Ways of trying to get rid of a question without answering it.
enum class Try { escape, escape_on_no, close, window_manager_close };

inline const char* name_of(Try t)
{
    switch (t) {
    case Try::escape: return "Esc";
    case Try::escape_on_no: return "EscOnNo";
    case Try::close: return "Close";
    case Try::window_manager_close: return "WindowManagerClose";
    }
    return "";
}

inline void attempt(QMessageBox* box, Try t)
{
    switch (t) {
    case Try::escape: QTest::keyClick(box, Qt::Key_Escape); break;
    case Try::escape_on_no:
        if (QAbstractButton* no = button_of(box, QStringLiteral("否"))) {
            no->setFocus();
            QTest::keyClick(no, Qt::Key_Escape);
        }
        break;
    case Try::close: box->close(); break;
    // The window manager's close box and Alt+F4 arrive as a close request of the native window.
    case Try::window_manager_close: box->windowHandle()->close(); break;
    }
    QCoreApplication::processEvents();
}

inline bool still_asking(QMessageBox* box)
{
    return box->isVisible() && QApplication::activeModalWidget() == box && box->clickedButton() == nullptr;
}

// Acts on the next message box that comes up, from inside its modal loop.
class BoxWatch {
public:
    explicit BoxWatch(std::function<void(QMessageBox*)> act) : act_(std::move(act))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            timer_.stop();
            ++seen_;
            texts_ << box->text();
            act_(box);
        });
        timer_.start();
    }
    int seen() const { return seen_; }
    QStringList texts() const { return texts_; }

private:
    std::function<void(QMessageBox*)> act_;
    QTimer timer_;
    int seen_ = 0;
    QStringList texts_;
};

} // namespace real_question
