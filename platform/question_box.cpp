/*
 * askQuestion runs a modal QuestionBox and turns the dialog's result back into an Answer. Each way
 * of closing the box calls done with a different Answer value: the Yes button, the No button or
 * Esc, and the close box through reject(). That value becomes the result that exec returns.
 */
#include "platform/question_box.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/fonts.h"

namespace platform {
namespace {

class QuestionBox : public QDialog {
  public:
    QuestionBox(QWidget* parent, const QString& text) : QDialog(parent) {
        setObjectName("QuestionBox");
        setWindowTitle(QString::fromUtf8("Bestätigung"));
        setFont(uiFont(11));
        auto* icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
        auto* message = new QLabel(text, this);
        message->setTextFormat(Qt::PlainText);
        auto* yes = new QPushButton(QStringLiteral("&Ja"), this);
        auto* no = new QPushButton(QStringLiteral("&Nein"), this);
        yes->setObjectName("Yes");
        no->setObjectName("No");
        // Yes is also given the focus at the end of construction, so Enter answers Yes.
        yes->setDefault(true);
        connect(yes, &QPushButton::clicked, this, [this] { done(int(Answer::Yes)); });
        connect(no, &QPushButton::clicked, this, [this] { done(int(Answer::No)); });

        auto* top = new QHBoxLayout;
        top->addWidget(icon);
        top->addWidget(message, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(yes);
        buttons->addWidget(no);
        buttons->addStretch();
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addLayout(buttons);
        // Fixes the dialog to its layout's size hint, so the user cannot resize it.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        yes->setFocus();
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Esc is caught before QDialog::keyPressEvent. The base class would call reject(), and
        // that would answer Closed instead of No.
        if (event->key() == Qt::Key_Escape) {
            done(int(Answer::No));
            return;
        }
        QDialog::keyPressEvent(event);
    }
    // The close box.
    void reject() override { done(int(Answer::Closed)); }
};

}  // namespace

Answer askQuestion(QWidget* parent, const QString& text) {
    QuestionBox box(parent, text);
    // exec returns the value given to done, which is always one of the three Answer values cast to
    // int.
    return Answer(box.exec());
}

}  // namespace platform
