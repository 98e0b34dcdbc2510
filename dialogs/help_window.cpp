/*
 * Builds the fixed-size Help dialog in code: a white left area with the title panel, rules and
 * controls, and a navy panel of credits with Close. Close, Esc (through the key preview) and the
 * close box all end the dialog with Rejected. reject skips the second close that Esc would
 * otherwise cause, and showEvent puts the focus back on Close each time.
 */
#include "dialogs/help_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "dialogs/app_icon.h"
#include "platform/centring.h"
#include "platform/error_box.h"
#include "platform/fonts.h"
#include "platform/key_preview.h"
#include "platform/panel.h"
#include "platform/push_button.h"
#include "platform/system_colors.h"
#include "platform/virtual_keys.h"

namespace dialogs {
namespace {

// PlainText keeps the text from being read as rich text. adjustSize then fits the label to its
// text in the given font, so callers that need a wider box, such as Label6 and Label2, set the
// geometry afterwards.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QColor& color,
                  const QFont& font, const QPoint& at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->move(at);
    label->adjustSize();
    return label;
}

// A borderless, read-only text box in the colours of the area it stands on, out of the Tab
// order, each line aligned as given.
QTextEdit* makeMemo(QWidget* parent, const char* name, const QStringList& lines,
                    Qt::Alignment alignment, const QColor& text, const QColor& background,
                    const QRect& geometry) {
    auto* memo = new QTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    // ClickFocus keeps the box out of the Tab order but still lets a click select its text.
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no wrapping and no scroll bars, a line longer than the box is clipped, so each geometry
    // must fit its longest line.
    memo->setLineWrapMode(QTextEdit::NoWrap);
    // Without the margin at 0, the text would start inset from the geometry given by the caller.
    memo->document()->setDocumentMargin(0);
    memo->setPlainText(lines.join('\n'));
    // setPlainText makes one block per line, so the whole document is selected to merge the
    // alignment into every block, not just the first.
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    memo->setPalette(palette);
    memo->setGeometry(geometry);
    return memo;
}

}  // namespace

// CustomizeWindowHint drops the default title-bar buttons, so only the title and the close box
// listed here are shown.
TFHelp::TFHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("FHelp");
    platform::centreOverOwnerEachShowing(*this);
    setWindowTitle("Help");
    setWindowIcon(QPixmap::fromImage(orbalonIcon()));
    setFont(platform::uiFont(11));
    setFixedSize(413, 287);
    // Without auto-fill, the white Window colour set below would not be painted behind the child
    // widgets.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    const QFont normal = platform::uiFont(11);
    const QFont bold = platform::uiFont(11, true);

    Panel2 = new platform::Panel(this);
    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(32, 16, 185, 49);
    Panel2->setColor(Qt::black);
    Panel2->setBevels(platform::Panel::Bevel::None, platform::Panel::Bevel::Lowered);
    Label5 =
        makeLabel(Panel2, "Label5", "Orbalon", Qt::white, platform::uiFont(16, true), {37, 14});
    // After adjustSize, the height is fixed at 20 so the 16-point title keeps a steady box inside
    // the 49-pixel panel.
    Label5->resize(Label5->width(), 20);
    Image1 = new QLabel(Panel2);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap::fromImage(orbalonIcon()));
    // Centred horizontally in the 185-wide panel: 112 + 32 / 2 = 128 is offset from the panel's
    // centre at 92, leaving room for the title at its left.
    Image1->setGeometry(112, 8, 32, 32);

    Label6 = makeLabel(this, "Label6", "Rules of the game", Qt::black, bold, {0, 92});
    // A 249-wide box lets the centre alignment centre the heading over the white area left of the
    // 161-wide navy panel (413 − 161 = 252).
    Label6->setGeometry(0, 92, 249, 13);
    Label6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Memo3 = makeMemo(this, "Memo3",
                     {"Each player paints one stone during his turn.",
                      "Get 4 stones of your color in a row to win."},
                     Qt::AlignHCenter, Qt::black, Qt::white, {0, 112, 249, 49});
    Label2 = makeLabel(this, "Label2", "Controls", Qt::black, bold, {0, 172});
    Label2->setGeometry(0, 172, 249, 13);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Memo1 = makeMemo(this, "Memo1",
                     {"left mousebutton", "right mousebutton", "middle mousebutton", "mousewheel",
                      "space", "up/down"},
                     Qt::AlignRight, Qt::black, Qt::white, {16, 192, 105, 97});
    Memo2 = makeMemo(this, "Memo2",
                     {"set stone", "rotate view", "zoom view", "hide planes", "split planes",
                      "change size of stones"},
                     Qt::AlignLeft, Qt::black, Qt::white, {132, 192, 117, 97});

    const QColor navy = platform::resolveColor(platform::clNavy);
    Panel1 = new platform::Panel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setColor(navy);
    // Height comes from the fixed size set earlier, so setFixedSize must come first for the navy
    // panel to run the full 287 pixels.
    Panel1->resize(161, height());
    Panel1->alignRight();
    Label1 = makeLabel(Panel1, "Label1", "Made by the Orbalon team", Qt::white, bold, {8, 20});
    Label4 = makeLabel(Panel1, "Label4", "Version: 1.2", Qt::white, bold, {8, 36});
    Label3 = makeLabel(Panel1, "Label3", "Date: 9.12.2006", Qt::white, bold, {8, 52});
    Memo4 = makeMemo(
        Panel1, "Memo4",
        {"Game design, code", "and pictures:", "the Orbalon team", "", "Drawn with OpenGL,",
         "built with Qt.", "", "Thanks to everyone", "who played along."},
        Qt::AlignLeft, platform::resolveColor(platform::clSilver), navy, {8, 88, 137, 129});
    Memo4->setFont(normal);
    // Only a focused Close takes Enter: it is no default button, so Enter in a text box does
    // nothing.
    BClose = new platform::PushButton("&Close", Panel1);
    BClose->setObjectName("BClose");
    BClose->setGeometry(48, 240, 75, 25);
    // The handler runs through platform::runGuarded, as every button handler in these dialogs
    // does.
    connect(BClose, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { BCloseClick(); }); });

    // Keys go to FormKeyDown, which only acts on Esc.
    new platform::KeyPreview(this, [this](int key) { FormKeyDown(key); });
}

// The Help window has no result to report, so Rejected is used for every way of closing it.
void TFHelp::BCloseClick() {
    done(QDialog::Rejected);
}

void TFHelp::FormKeyDown(int key) {
    // Esc clicks the button rather than calling done, so it takes the same path as a mouse click
    // on Close.
    if (key == platform::VkEscape) BClose->click();
}

void TFHelp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base showEvent, when the window is shown and can take it.
    BClose->setFocus();
}

void TFHelp::reject() {
    // The close box also ends up here while the window is still visible, so it still closes; only
    // a call after Esc has already hidden it is skipped.
    if (isVisible()) QDialog::reject();
}

}  // namespace dialogs
