// Label12: the web link. Reports clicks and mouse moves over itself; the form decides the rest.
#pragma once

#include <QLabel>

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    QColor linkColour() const;
    void setLinkColour(const QColor& colour);
    /// Presses the link as a click does (the screen reader's press action).
    void activate() { emit clicked(); }

signals:
    void clicked();
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
