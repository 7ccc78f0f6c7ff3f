#pragma once

#include <QString>
#include <QStringList>

// Writes an XML property list whose root is an array of strings (the
// collection indexes of the bundle).
class PropertyListWriter {
public:
    static QString stringArray(const QStringList& strings);
    static bool writeStringArray(const QString& path, const QStringList& strings);
};
