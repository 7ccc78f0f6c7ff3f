#include "PropertyListWriter.h"

#include <QFile>

QString PropertyListWriter::stringArray(const QStringList& strings) {
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                  "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                  "<plist version=\"1.0\">\n<array>\n";
    for (const QString& s : strings)
        xml += "\t<string>" + s.toHtmlEscaped() + "</string>\n";
    xml += "</array>\n</plist>\n";
    return xml;
}

bool PropertyListWriter::writeStringArray(const QString& path, const QStringList& strings) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(stringArray(strings).toUtf8()) >= 0;
}
