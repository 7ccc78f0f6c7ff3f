#pragma once

#include <QFrame>

// A box view; of its kinds only the separator is drawn: a horizontal line.
class Box : public QFrame {
    Q_OBJECT
public:
    // The original platform's box types.
    static constexpr int primaryBoxType = 0;
    static constexpr int separatorBoxType = 2;

    explicit Box(QWidget* parent = nullptr);

    int boxType() const { return m_boxType; }
    void setBoxType(int type);

private:
    int m_boxType = primaryBoxType;
};
