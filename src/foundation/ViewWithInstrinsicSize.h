#pragma once

#include <QWidget>

// A view whose natural size is the size of the frame it was made with, for
// ever, wherever it is placed.
class ViewWithInstrinsicSize : public QWidget {
    Q_OBJECT
public:
    explicit ViewWithInstrinsicSize(const QRect& frame, QWidget* parent = nullptr);

    QSize intrinsicContentSize() const { return m_myIntrinsicSize; }

private:
    const QSize m_myIntrinsicSize;
};
