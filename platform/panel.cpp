/*
 * Panel draws a filled rectangle, up to two one-pixel bevels and a centred caption, and reports a
 * left click as clicked(). Each setter stores its value and calls update(), so the change appears
 * on the next paint. alignRight makes the panel filter its parent's events, so each parent resize
 * moves it back to the right edge. makeBarButton combines these setters into a black bar button.
 */
#include "platform/panel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/fonts.h"
#include "platform/system_colors.h"

namespace platform {

Panel::Panel(QWidget* parent) : QWidget(parent), color_(resolveColor(clBtnFace)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setColor(const QColor& color) {
    color_ = color;
    update();
}

void Panel::setBevels(Bevel outer, Bevel inner) {
    outer_ = outer;
    inner_ = inner;
    update();
}

void Panel::setCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

void Panel::setCaptionColor(const QColor& color) {
    captionColor_ = color;
    update();
}

void Panel::alignRight() {
    // The panel must already have a parent. After this call, each later resize of the parent
    // repositions the panel through eventFilter.
    parentWidget()->installEventFilter(this);
    placeAtRight();
}

void Panel::placeAtRight() {
    // The panel keeps its own width and takes the parent's height. For example, with an 800×30
    // parent and a panel 120 wide, the geometry becomes x 680, y 0, 120×30.
    setGeometry(parentWidget()->width() - width(), 0, width(), parentWidget()->height());
}

bool Panel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) placeAtRight();
    // Returning false lets the parent still handle its own resize.
    return false;
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    const QColor highlight = resolveColor(systemColor(20));
    const QColor shadow = resolveColor(systemColor(16));
    // Each bevel line is a filled rectangle one pixel wide on the panel's edge: unlike a
    // stroked line it covers whole device pixels at any scale factor.
    QRect edge = rect();
    // The outer bevel is drawn on the outermost ring, then the edge shrinks by one pixel on each
    // side, so the inner bevel lies just inside it. A None bevel is skipped without shrinking the
    // edge.
    for (Bevel bevel : {outer_, inner_}) {
        if (bevel == Bevel::None) continue;
        const QColor& topLeft = bevel == Bevel::Raised ? highlight : shadow;
        const QColor& bottomRight = bevel == Bevel::Raised ? shadow : highlight;
        painter.fillRect(edge.left(), edge.top(), edge.width(), 1, topLeft);
        painter.fillRect(edge.left(), edge.top(), 1, edge.height(), topLeft);
        // QRect's bottom() and right() are the last pixel row and column inside the rect, so these
        // lines stay within the panel.
        painter.fillRect(edge.left(), edge.bottom(), edge.width(), 1, bottomRight);
        painter.fillRect(edge.right(), edge.top(), 1, edge.height(), bottomRight);
        edge.adjust(1, 1, -1, -1);
    }
    if (!caption_.isEmpty()) {
        painter.setFont(font());
        painter.setPen(captionColor_);
        painter.drawText(rect(), Qt::AlignCenter, caption_);
    }
}

void Panel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A click needs a left press on the panel and a release inside its rect. Releasing outside the
    // rect cancels the click.
    const bool click = leftPressed_ && rect().contains(event->position().toPoint());
    leftPressed_ = false;
    if (click) emit clicked();
}

Panel* makeBarButton(QWidget* parent, const QString& objectName, const QString& caption,
                     const QRect& geometry) {
    auto* button = new Panel(parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setColor(Qt::black);
    button->setBevels(Panel::Bevel::Raised, Panel::Bevel::None);
    button->setFont(uiFont(11, true));
    button->setCaptionColor(Qt::white);
    button->setCaption(caption);
    return button;
}

}  // namespace platform
