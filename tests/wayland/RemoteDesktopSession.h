#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

// A client of the compositor's remote-desktop service (org.gnome.Mutter.RemoteDesktop)
// with a screen cast of the monitor linked to it: it moves the pointer and
// presses keys as a person would, and its stream's PipeWire node carries the
// screen. The compositor keeps the session only while this client stays
// connected, so the object holds its own bus connection until it goes.
class RemoteDesktopSession : public QObject {
    Q_OBJECT
public:
    explicit RemoteDesktopSession(const std::string& busAddress);
    ~RemoteDesktopSession() override;

    // Creates and starts the session; empty when it runs, else what went wrong.
    std::string start();
    void stop();

    // The PipeWire node of the monitor's screen cast, once the session runs.
    std::optional<uint32_t> streamNode() const { return m_node; }

    void movePointerBy(double dx, double dy);
    // Presses and releases a key, given as an X keysym (e.g. 0xff1b for Escape).
    void tapKey(uint32_t keysym);

private Q_SLOTS:
    void onPipeWireStreamAdded(uint node);

private:
    QDBusMessage callSession(const QString& method, const QList<QVariant>& arguments = {});

    QString m_connectionName;
    QDBusConnection m_bus;
    QString m_remoteSession;
    QString m_castSession;
    QString m_stream;
    std::optional<uint32_t> m_node;
    bool m_started = false;
};
