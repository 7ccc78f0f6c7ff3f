#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

// Collects what Qt logs (qWarning and the like) while it lives, instead of
// printing it; the previous handler comes back afterwards. One at a time.
class QtLogCapture {
public:
    QtLogCapture() {
        s_messages.clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { s_messages.push_back(text); });
    }
    ~QtLogCapture() { qInstallMessageHandler(m_previous); }
    QtLogCapture(const QtLogCapture&) = delete;
    QtLogCapture& operator=(const QtLogCapture&) = delete;

    const std::vector<QString>& messages() const { return s_messages; }
    // The messages one to a line, for a failure's explanation.
    std::string text() const {
        std::string all;
        for (const QString& message : s_messages)
            all += message.toStdString() + "\n";
        return all;
    }

private:
    static inline std::vector<QString> s_messages;
    QtMessageHandler m_previous = nullptr;
};
