#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QString>
#include <QVariantList>

#include <map>
#include <string>

namespace quillbrook::test {

// A keyring collection of its own in a test keyring reached over `bus`, made with a known password
// through the keyring's prompt-free interface, so that a test can lock and unlock it without
// touching the default collection. Deleted when the object goes.
class ThrowawayCollection {
public:
    explicit ThrowawayCollection(QDBusConnection bus);
    ~ThrowawayCollection();
    ThrowawayCollection(const ThrowawayCollection&) = delete;
    ThrowawayCollection& operator=(const ThrowawayCollection&) = delete;

    // Whether the collection exists; false when the keyring lacks that interface.
    bool isValid() const { return !m_collection.path().isEmpty(); }
    const QString& error() const { return m_error; }

    // Creates an item with these attributes ("xdg:schema" included by the caller) and secret.
    bool createItem(const std::map<QString, QString>& attributes, const QByteArray& secret);
    bool lock();
    bool unlock();
    bool isLocked() const;

private:
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments) const;

    QDBusConnection m_bus;
    QDBusObjectPath m_session;
    QDBusObjectPath m_collection;
    QString m_error;
};

} // namespace quillbrook::test
