#pragma once

#include <QString>

#include <string>

// Names the D-Bus connection to use: the session or system bus, or a bus at a
// given address (tests run a private one).
class DBusBus {
public:
    enum class Kind { Session, System, Address };

    static DBusBus session() { return DBusBus(Kind::Session, {}); }
    static DBusBus system() { return DBusBus(Kind::System, {}); }
    static DBusBus atAddress(std::string address) { return DBusBus(Kind::Address, std::move(address)); }

    Kind kind() const { return m_kind; }
    const std::string& address() const { return m_address; }

    // The name of the QtDBus connection for this bus, connecting on first use.
    QString connectionName() const;

private:
    DBusBus(Kind kind, std::string address)
        : m_kind(kind)
        , m_address(std::move(address)) {}

    Kind m_kind;
    std::string m_address;
};
