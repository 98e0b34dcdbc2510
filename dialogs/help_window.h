#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

namespace platform {
class Panel;
}

namespace dialogs {

// The Help window: rules, controls, version and credits. Close, Esc or the close box shut it.
class TFHelp : public QDialog {
    Q_OBJECT
  public:
    explicit TFHelp(QWidget* parent);

    platform::Panel* Panel1;
    platform::Panel* Panel2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Image1;
    QTextEdit* Memo1;
    QTextEdit* Memo2;
    QTextEdit* Memo3;
    QTextEdit* Memo4;
    QPushButton* BClose;

    void BCloseClick();
    void FormKeyDown(int key);

  protected:
    // Each showing starts with the focus on Close, the only control in the Tab order, so the
    // window looks the same every time, wherever the focus was left.
    void showEvent(QShowEvent* event) override;
    // Esc has closed the window already when the dialog's own Esc handling comes to it.
    void reject() override;
};

}  // namespace dialogs
