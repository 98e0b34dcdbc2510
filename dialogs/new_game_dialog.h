#pragma once

#include <QColor>
#include <QDialog>

#include "dialogs/color_swatch.h"
#include "rules/board.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QColorDialog;

namespace dialogs {

// The New Game dialog: two names and two colours. OK stores them in the settings file, hands
// them to the player table and sets Confirmed; Cancel, Esc and the close box change nothing.
class TFNewGame : public QDialog {
    Q_OBJECT
  public:
    TFNewGame(rules::PlayerTable& players, QWidget* parent);

    bool Confirmed = false;

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* EPlayerName1;
    QLineEdit* EPlayerName2;
    ColorSwatch* PPlayerColor1;
    ColorSwatch* PPlayerColor2;
    QPushButton* BOK;
    QPushButton* BCancel;
    QColorDialog* ColorDialog1 = nullptr;

    void FormShow();
    void BOKClick();
    void BCancelClick();
    void EPlayerNameKeyDown(int key);
    void FormKeyDown(int key);
    void PPlayerColor1Click() { chooseColor(*PPlayerColor1); }
    void PPlayerColor2Click() { chooseColor(*PPlayerColor2); }

    // Red, green and blue (0..255) of a screen colour; a system colour is resolved first.
    static void RGBfromColor(platform::ScreenColor color, int& R, int& G, int& B);

  protected:
    // Esc has closed the window already when the dialog's own Esc handling comes to it.
    void reject() override;
    void showEvent(QShowEvent* event) override;

  private:
    void chooseColor(ColorSwatch& swatch);
    void storePlayers();

    rules::PlayerTable& players_;
    // The chooser's own current colour, shared by both swatches.
    QColor chooserColor_ = Qt::black;
};

}  // namespace dialogs
