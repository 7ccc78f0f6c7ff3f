#pragma once

#include <QImage>
#include <QList>
#include <QString>

// All stretch cards at half size on one page, each with its entry name, to
// review the set at a glance.
class ContactSheet {
public:
    void add(const QString& entry, const QImage& card);
    QImage render() const;

    int columns = 4;
    double scale = 0.5;

private:
    QList<QPair<QString, QImage>> m_cards;
};
