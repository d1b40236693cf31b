/*
 * Makes one password-protected collection in the secret service through blocking D-Bus calls, then
 * adds items to it and locks or unlocks it without a prompt. The constructor opens a session
 * first, because each secret sent afterwards names that session, and then creates the collection;
 * if either step fails, the collection path stays empty. Error replies pass through failed() into
 * m_error, and lock() and unlock() also read the Locked property to confirm the outcome. The
 * destructor deletes the collection before it closes the session.
 */
#include "support/ThrowawayCollection.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMap>
#include <QVariantMap>

#include <utility>

namespace {

// The secret service's (oayays) secret: session, parameters, value, content type.
struct DBusSecret {
    QDBusObjectPath session;
    // Left empty by the code here, since a plain session has no encryption parameters.
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

// The order of the fields fixes the D-Bus signature, so it has to stay (oayays) for the service to
// accept the argument.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusSecret& secret) {
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

// Reads the fields in the order they are written. No secret is read back here, but registering the
// type with QtDBus needs both operators.
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusSecret& secret) {
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

} // namespace

// The macro specialises a Qt template, so it stands outside the namespaces; it lets a secret
// travel inside a QVariant.
Q_DECLARE_METATYPE(DBusSecret)

namespace quillbrook::test {
namespace {

const QString kService = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kPromptFree = QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface");
// Used both to create and to unlock the collection, so the two calls must go on sharing it.
const QByteArray kPassword = QByteArrayLiteral("quillbrook-lock-test");

using StringMap = QMap<QString, QString>;

// True for an error reply, whose name and text go into error. A good reply leaves error untouched,
// so text from an earlier failure remains.
bool failed(const QDBusMessage& reply, QString& error) {
    if (reply.type() != QDBusMessage::ErrorMessage)
        return false;
    error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
    return true;
}

} // namespace

ThrowawayCollection::ThrowawayCollection(QDBusConnection bus) : m_bus(std::move(bus)) {
    // Both types must be registered before the first call that carries them, or QtDBus cannot
    // marshal the arguments.
    qDBusRegisterMetaType<DBusSecret>();
    qDBusRegisterMetaType<StringMap>();
    // A plain session: the secrets travel unencrypted over the private test bus.
    const QDBusMessage opened = call(kServicePath, kServiceInterface, QStringLiteral("OpenSession"),
                                     {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    if (failed(opened, m_error) || opened.arguments().size() != 2)
        return;
    // OpenSession answers with its output first and the session's path second, hence index 1.
    m_session = opened.arguments().at(1).value<QDBusObjectPath>();
    const QVariantMap properties{
        {QStringLiteral("org.freedesktop.Secret.Collection.Label"), QStringLiteral("Quillbrook lock test")}};
    const DBusSecret master{m_session, {}, kPassword, QStringLiteral("text/plain")};
    const QDBusMessage created = call(kServicePath, kPromptFree, QStringLiteral("CreateWithMasterPassword"),
                                      {properties, QVariant::fromValue(master)});
    if (failed(created, m_error) || created.arguments().size() != 1)
        return;
    m_collection = created.arguments().at(0).value<QDBusObjectPath>();
}

ThrowawayCollection::~ThrowawayCollection() {
    if (isValid()) {
        // A test may leave the collection locked, so it is unlocked before the deletion is
        // requested.
        unlock();
        call(m_collection.path(), kCollectionInterface, QStringLiteral("Delete"), {});
    }
    // Tested apart from isValid(), because the session may be open even though creating the
    // collection failed.
    if (!m_session.path().isEmpty())
        call(m_session.path(), QStringLiteral("org.freedesktop.Secret.Session"), QStringLiteral("Close"), {});
}

QDBusMessage ThrowawayCollection::call(const QString& path, const QString& interface, const QString& method,
                                       const QVariantList& arguments) const {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    // Blocks the calling thread for at most 10 seconds. A time-out comes back as an error message,
    // so failed() handles it like any refusal.
    return m_bus.call(message, QDBus::Block, 10000);
}

bool ThrowawayCollection::createItem(const std::map<QString, QString>& attributes, const QByteArray& secret) {
    StringMap table;
    for (const auto& [name, value] : attributes)
        table.insert(name, value);
    const QVariantMap properties{
        {QStringLiteral("org.freedesktop.Secret.Item.Label"), QStringLiteral("Quillbrook lock test item")},
        {QStringLiteral("org.freedesktop.Secret.Item.Attributes"), QVariant::fromValue(table)}};
    const DBusSecret value{m_session, {}, secret, QStringLiteral("text/plain")};
    // The final true asks for replacement: two calls with the same attributes leave one item,
    // holding the second secret.
    const QDBusMessage reply = call(m_collection.path(), kCollectionInterface, QStringLiteral("CreateItem"),
                                    {properties, QVariant::fromValue(value), true});
    return !failed(reply, m_error);
}

bool ThrowawayCollection::lock() {
    const QDBusMessage reply = call(kServicePath, kServiceInterface, QStringLiteral("Lock"),
                                    {QVariant::fromValue(QList<QDBusObjectPath>{m_collection})});
    // The service may answer Lock without an error and still want a prompt, so the property
    // decides whether it worked.
    return !failed(reply, m_error) && isLocked();
}

bool ThrowawayCollection::unlock() {
    const DBusSecret master{m_session, {}, kPassword, QStringLiteral("text/plain")};
    const QDBusMessage reply = call(kServicePath, kPromptFree, QStringLiteral("UnlockWithMasterPassword"),
                                    {QVariant::fromValue(m_collection), QVariant::fromValue(master)});
    return !failed(reply, m_error) && !isLocked();
}

bool ThrowawayCollection::isLocked() const {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, m_collection.path(),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
    message.setArguments({kCollectionInterface, QStringLiteral("Locked")});
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty())
        return false;
    // The property arrives as a variant inside the reply's argument, so it is unwrapped twice
    // before it becomes a bool.
    return reply.arguments().at(0).value<QDBusVariant>().variant().toBool();
}

} // namespace quillbrook::test
