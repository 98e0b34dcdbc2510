#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// The window library's panel: a filled rectangle with optional outer and inner bevels of one
// pixel and a centred caption. Used as a bar button or a colour swatch, it reports a left click
// (press and release over it); it takes no keyboard focus and has no pressed look.
class Panel : public QWidget {
    Q_OBJECT
  public:
    enum class Bevel { None, Raised, Lowered };

    explicit Panel(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    void setBevels(Bevel outer, Bevel inner);
    void setCaption(const QString& caption);
    void setCaptionColor(const QColor& color);
    // Keeps the panel at the right end of its parent, at the parent's full height.
    void alignRight();

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeAtRight();

    QColor color_;
    QColor captionColor_;
    QString caption_;
    Bevel outer_ = Bevel::None;
    Bevel inner_ = Bevel::None;
    bool leftPressed_ = false;
};

// The black bar buttons of the main window: raised bevel, white bold caption.
Panel* makeBarButton(QWidget* parent, const QString& objectName, const QString& caption,
                     const QRect& geometry);

}  // namespace platform
