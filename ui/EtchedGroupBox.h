// A group box drawn the classic way: an etched frame whose top line runs through the middle
// of the caption, the caption 8 pixels in from the left. Children keep their places.
#pragma once

#include <QGroupBox>

class EtchedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
