/*
 * Connects the selected project to outside services, reads their data and keeps one channel of
 * state per kind. A refresh takes the stored key from the keyring worker, then fetches on the
 * network pool; a connection goes the other way, checking the key online first, then saving the
 * key, then the project, and showing the data last. Each step's answer counts only while the
 * channel still has the request id the step began with. Work that begins no request of its own is
 * also dropped when reset() raises m_generation. m_project holds the checks, masks, attempts and
 * website list of the selected project and is emptied by reset().
 */
#include "app/integrations/BusinessIntegrations.h"

#include "app/model/KeychainStore.h"
#include "app/model/KeyringOutcome.h"
#include "app/model/ModelCore.h"
#include "app/platform/Background.h"
#include "app/platform/BackgroundExecutor.h"
#include "app/platform/LogCategories.h"
#include "core/base/Overloaded.h"
#include "core/base/Sha256.h"
#include "core/integrations/AgentMetricsClient.h"
#include "core/integrations/DataFastClient.h"
#include "core/integrations/GitLabClient.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/IntegrationRules.h"
#include "core/integrations/LinearClient.h"
#include "core/integrations/ResendClient.h"
#include "core/integrations/SentryClient.h"
#include "core/integrations/StripeClient.h"
#include "core/integrations/SupabaseClient.h"
#include "core/text/AppStrings.h"
#include "core/text/Whitespace.h"

#include <algorithm>
#include <cctype>
#include <variant>

namespace quillbrook {
namespace business_integrations_detail {

// DataFast reads the thirty days before the moment of the read.
constexpr double kDataFastWindowSeconds = 2'592'000;
// A DataFast website id: 24 hexadecimal digits.
constexpr std::size_t kWebsiteIDLength = 24;
// Choices offered when a scope is ambiguous.
constexpr std::size_t kMaxChoices = 6;

// Upper and lower case digits both pass, while 23 digits or a single other character fail. The
// unsigned char parameter matters: std::isxdigit is undefined for negative values, which plain
// char can give for non-ASCII bytes.
bool isWebsiteID(const std::string& text) {
    return text.size() == kWebsiteIDLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Keeps the order of the list: nine items give the labels of the first six, and an empty list
// gives none.
template <typename Item> std::vector<std::string> firstLabels(const std::vector<Item>& items) {
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < items.size() && i < kMaxChoices; ++i)
        labels.push_back(items[i].label());
    return labels;
}

// The only way to look into an exception_ptr is to throw it again. A null pointer, or something
// not derived from std::exception, falls through to the general response text, so callers have a
// text to show in those cases too.
std::string errorText(const std::exception_ptr& error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
    }
    return IntegrationError(IntegrationError::Kind::response).errorDescription();
}

// Whether `error` is a keyring call that went unanswered (the keyring may answer later).
bool unanswered(const std::exception_ptr& error) {
    // A null pointer and any other exception type count as answered, so no later recheck is set up
    // for them.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const KeychainStore::Failure& failure) {
        return failure.unanswered();
    } catch (...) {
    }
    return false;
}

} // namespace business_integrations_detail

BusinessIntegrations::BusinessIntegrations(ModelCore& model, ProviderClients clients, QObject* parent)
    : QObject(parent), m_clients(std::move(clients)) {
    // Once the model is destroyed the QPointer reads null, and the clock falls back to
    // currentDate().
    const ClientContext context{
        [model = QPointer<ModelCore>(&model)] { return model ? model->currentTime() : currentDate(); }};
    for (const ProviderDescriptor& row : kProviderDescriptors)
        if (row.integration && row.makeClient)
            row.makeClient(m_clients, context);
    for (const IntegrationKind kind : kAllIntegrationKinds) {
        auto channel = std::make_unique<Channel>(descriptor(kind).provider, std::string());
        QObject::connect(channel.get(), &ProviderChannelState::changed, this,
                         [this, kind](ProviderChannelState::Part part) {
                             switch (part) {
                             case ProviderChannelState::Part::snapshot:
                                 Q_EMIT published(Field::data, kind);
                                 return;
                             case ProviderChannelState::Part::loading:
                             // A disconnection is announced as a change of loading, so a listener
                             // to that field has to look at both loading() and disconnecting().
                             case ProviderChannelState::Part::disconnecting:
                                 Q_EMIT published(Field::loading, kind);
                                 return;
                             case ProviderChannelState::Part::error:
                                 Q_EMIT published(Field::errors, kind);
                                 return;
                             case ProviderChannelState::Part::schedules:
                             case ProviderChannelState::Part::key:
                                 // Integrations are never polled: they keep no schedules.
                                 return;
                             }
                         });
        // The channel calls back through these three functions. The flag given to refresh is
        // ignored, because reads here are begun as the user's own whoever asked for them.
        ProviderChannelState::Owner owner;
        owner.connected = [this, kind] { return isConnected(kind); };
        owner.refresh = [this, kind](bool) { refresh(kind); };
        owner.canRefresh = [this, kind] {
            return isConnected(kind) && !loading(kind) && !disconnecting(kind);
        };
        channel->setOwner(std::move(owner));
        m_channels[index(kind)] = std::move(channel);
    }
    // Set last, so that every channel exists before the m_model checks in the other methods let
    // work through.
    m_model = &model;
}

// The signal is cut before disown(), so whatever that changes in a channel is not published by an
// object already being destroyed.
BusinessIntegrations::~BusinessIntegrations() {
    for (auto& channel : m_channels) {
        QObject::disconnect(channel.get(), nullptr, this, nullptr);
        channel->disown();
    }
}

// ---- state ----

const std::optional<IntegrationData>& BusinessIntegrations::data(IntegrationKind kind) const {
    return channel(kind).snapshot();
}

const std::optional<std::string>& BusinessIntegrations::error(IntegrationKind kind) const {
    return channel(kind).error();
}

bool BusinessIntegrations::loading(IntegrationKind kind) const {
    return channel(kind).loading();
}

bool BusinessIntegrations::disconnecting(IntegrationKind kind) const {
    // Asked for the selected project only: a key still being removed for another project does not
    // block this one.
    return m_model && channel(kind).disconnecting(m_model->workspace().selectedID());
}

const std::optional<ConnectionChecks>& BusinessIntegrations::checks(IntegrationKind kind) const {
    return m_project.checks[index(kind)];
}

void BusinessIntegrations::setChecks(IntegrationKind kind, std::optional<ConnectionChecks> value) {
    m_project.checks[index(kind)] = std::move(value);
    Q_EMIT published(Field::checks, kind);
}

// Does nothing when there is no list of checks, so an answer arriving after the list was cleared
// cannot bring it back.
void BusinessIntegrations::setCheck(IntegrationKind kind, std::string_view id, ConnectionCheck::State state,
                                    std::optional<std::string> detail) {
    std::optional<ConnectionChecks>& checks = m_project.checks[index(kind)];
    if (!checks)
        return;
    set(*checks, id, state, std::move(detail));
    Q_EMIT published(Field::checks, kind);
}

// `key` is the SHA-256 fingerprint that loadDataFastSites() computes, not the key itself. An empty
// list keeps no fingerprint, so the two are set and cleared together.
void BusinessIntegrations::setDatafastSites(std::vector<DataFastWebsite> value, std::string key) {
    m_project.datafastSites = std::move(value);
    m_project.datafastSitesKey = m_project.datafastSites.empty() ? std::string() : std::move(key);
    Q_EMIT published(Field::datafastSites, IntegrationKind::datafast);
}

void BusinessIntegrations::setMask(IntegrationKind kind, Mask mask) {
    m_project.masks[index(kind)] = std::move(mask);
    Q_EMIT published(Field::maskedKeys, kind);
}

bool BusinessIntegrations::isConnected(IntegrationKind kind) const {
    return m_model && quillbrook::isConnected(m_model->workspace().selected(), kind);
}

std::vector<IntegrationKind> BusinessIntegrations::connectedKinds() const {
    std::vector<IntegrationKind> result;
    for (const IntegrationKind kind : kAllIntegrationKinds)
        if (isConnected(kind))
            result.push_back(kind);
    return result;
}

// Empty until the website list has been loaded, and also when the saved id is not in that list; a
// caller cannot take an empty result to mean that no website was chosen.
std::optional<DataFastWebsite> BusinessIntegrations::datafastSite() const {
    const std::string stored = savedScope(IntegrationKind::datafast);
    for (const DataFastWebsite& site : m_project.datafastSites)
        if (site.id == stored)
            return site;
    return std::nullopt;
}

std::string BusinessIntegrations::savedScope(IntegrationKind kind) const {
    return m_model ? quillbrook::savedScope(m_model->workspace().selected(), kind) : std::string();
}

std::optional<std::string> BusinessIntegrations::keyProblem(IntegrationKind kind, const std::string& key) {
    return integrationKeyProblem(kind, key);
}

std::optional<std::string> BusinessIntegrations::scopeProblem(IntegrationKind kind,
                                                              const std::string& scope) {
    return integrationScopeProblem(kind, scope);
}

std::optional<std::string> BusinessIntegrations::masked(const std::optional<std::string>& key) {
    return quillbrook::maskedKey(key);
}

// Can be called on every draw. The first call starts a keyring read and returns nothing; setMask()
// publishes the answer, and the next call returns it. A failed read is remembered like a known
// one, so it is not repeated until connect(), readStored() or reset() puts the mask back to
// unknown.
std::optional<std::string> BusinessIntegrations::maskedKey(IntegrationKind kind) {
    if (!m_model)
        return std::nullopt;
    Mask& mask = m_project.masks[index(kind)];
    if (mask.state != MaskState::unknown)
        return mask.text;
    // Marked before the read is queued; otherwise each redraw during the wait would queue another
    // one.
    mask.state = MaskState::reading;
    // Silent: a locked keyring fails the read instead of prompting while a page is drawn.
    runInBackground(
        this, *m_model->m_keyringWorker,
        [keychain = m_model->m_keychain, provider = descriptor(kind).provider,
         account = m_model->workspace().selected().credentialAccount()] {
            return keychain->read(provider, account, false);
        },
        [this, kind, generation = m_generation](Outcome<std::optional<std::string>> read) {
            // The generation drops an answer for a project left through reset(). The state drops
            // one overtaken by a mask that storeProject() or forgetConnection() has set, or that
            // connect() or readStored() has cleared.
            if (generation != m_generation || m_project.masks[index(kind)].state != MaskState::reading)
                return;
            if (!read.succeeded()) {
                qCInfo(logKeyring).noquote()
                    << "The stored key of" << QString::fromUtf8(rawValue(kind).data())
                    << "could not be read silently:"
                    << QString::fromStdString(business_integrations_detail::errorText(read.error));
                setMask(kind, {MaskState::failed, std::nullopt});
                return;
            }
            // An item without a key counts as known too, so its absence is not looked up again on
            // each draw.
            setMask(kind, {MaskState::known, quillbrook::maskedKey(*read.value)});
        });
    return std::nullopt;
}

std::string BusinessIntegrations::language() const {
    return m_model ? m_model->settings().language() : std::string();
}

// ---- reads ----

std::string BusinessIntegrations::resolveScope(const ProviderClients& clients, IntegrationKind kind,
                                               const std::string& key, const std::string& scope,
                                               const CancellationToken& cancellation) {
    namespace detail = business_integrations_detail;
    using Kind = IntegrationError::Kind;
    // Turns what the user typed into the scope that is saved. The provider is asked only for a
    // DataFast account token without a full website id, and for Supabase without a project; in the
    // other cases the text goes back unchanged.
    if (kind == IntegrationKind::datafast && DataFastClient::isAccountToken(key)) {
        // A full id spares the request for the list. It is not compared with the account's
        // websites here, so a wrong one comes to light only in the fetch that follows.
        if (detail::isWebsiteID(scope))
            return scope;
        std::vector<DataFastWebsite> sites;
        try {
            sites = clients.datafast->websites(key, cancellation);
        } catch (const IntegrationError& error) {
            // A refused listing is reported as a question of the website, not of the key: required
            // when none was typed, not found when one was. Other kinds of error pass on unchanged.
            if (error.kind() == Kind::unauthorized)
                throw IntegrationError(scope.empty() ? Kind::websiteRequired : Kind::websiteNotFound);
            throw;
        }
        // With nothing typed, the number of websites decides: none is an error, a single one is
        // taken without asking, and with eight the error offers the labels of the first six.
        if (scope.empty()) {
            if (sites.empty())
                throw IntegrationError(Kind::websiteRequired);
            if (sites.size() == 1)
                return sites.front().id;
            throw IntegrationError::websiteChoice(detail::firstLabels(sites));
        }
        if (sites.empty())
            throw IntegrationError(Kind::websiteNotFound);
        // The first match wins, and its id is returned rather than the typed text, so the saved
        // scope can later be compared with site.id in datafastSite().
        for (const DataFastWebsite& site : sites)
            if (site.matches(scope))
                return site.id;
        throw IntegrationError::websiteChoice(detail::firstLabels(sites));
    }
    // The same rule by number as for websites, but a project that was typed is not looked up in
    // the list; it goes straight to the fetch.
    if (kind == IntegrationKind::supabase && scope.empty()) {
        const std::vector<SupabaseProject> projects = clients.supabase->projects(key, cancellation);
        if (projects.empty())
            throw IntegrationError::invalidProject(IntegrationError::Project::supabaseNone);
        if (projects.size() == 1)
            return projects.front().id;
        throw IntegrationError::websiteChoice(detail::firstLabels(projects));
    }
    return scope;
}

IntegrationData BusinessIntegrations::fetch(const ProviderClients& clients, IntegrationKind kind,
                                            const std::string& key, const std::string& scope, Date now,
                                            const CancellationToken& cancellation) {
    // Linear and DataFast are told of a missing scope by an empty optional. GitLab, Sentry and
    // Supabase get the text as it is, and the remaining kinds are read without a scope.
    const auto optionalScope = scope.empty() ? std::nullopt : std::optional<std::string>(scope);
    switch (kind) {
    case IntegrationKind::linear:
        return clients.linear->fetch(key, optionalScope, cancellation);
    case IntegrationKind::stripe:
        return clients.stripe->fetch(key, now, cancellation);
    case IntegrationKind::gitlab:
        return clients.gitlab->fetch(scope, key, cancellation);
    case IntegrationKind::datafast:
        return clients.datafast->fetch(key,
                                       now - Seconds(business_integrations_detail::kDataFastWindowSeconds),
                                       now, optionalScope, cancellation);
    case IntegrationKind::sentry:
        return clients.sentry->fetch(scope, key, cancellation);
    case IntegrationKind::supabase:
        return clients.supabase->fetch(scope, key, cancellation);
    case IntegrationKind::resend:
        return clients.resend->fetch(key, cancellation);
    case IntegrationKind::agents:
        return clients.agents->loadClaudeCode(key, now, cancellation);
    }
    // Reached only when no case matched. Inside startRead() the throw ends up in Read::error like
    // any other failure.
    throw IntegrationError(IntegrationError::Kind::response);
}

void BusinessIntegrations::startRead(IntegrationKind kind, const std::string& key, const std::string& scope,
                                     bool resolve, std::function<void(Read&)> done) {
    // `done` runs only if this read still owns the channel, and it has to end the request:
    // startRead() calls neither finish() nor setLoading(false), so a path in `done` that forgets
    // them leaves the kind loading.
    Channel& kindChannel = channel(kind);
    // A new read disowns the one under way; it is the user's own, never an automatic one.
    const auto [requestID, cancellation] = kindChannel.begin(false);
    kindChannel.setLoading(true);
    // The task works on copies and does not touch this object. The time is taken once, before
    // queueing, so a wait in the pool does not move the period that is read.
    runInBackground(
        this, *m_model->m_networkPool,
        [clients = m_clients, kind, key, scope, resolve, now = m_model->currentTime(), cancellation] {
            Read read;
            try {
                // Only connect() asks for resolving; a refresh uses the saved scope, which was
                // resolved when it was stored. If resolving throws, the fetch is skipped and the
                // data stays empty.
                read.scope = resolve ? resolveScope(clients, kind, key, scope, cancellation) : scope;
                read.data = fetch(clients, kind, key, read.scope, now, cancellation);
            } catch (...) {
                // Carrying the exception inside the Read lets `done` handle it like a normal
                // result.
                read.error = std::current_exception();
            }
            return read;
        },
        [this, kind, requestID, done = std::move(done)](Outcome<Read> outcome) {
            // A result that no longer owns the channel is dropped without a trace.
            if (!m_model || channel(kind).requestID() != requestID)
                return;
            // If the task itself failed there is no Read to unpack, so an empty one takes its
            // error. `done` therefore needs to test only read.error before it uses the data.
            Read read = outcome.succeeded() ? std::move(*outcome.value) : Read{};
            if (!outcome.succeeded())
                read.error = outcome.error;
            done(read);
        });
}

std::string BusinessIntegrations::describe(const IntegrationData& data) const {
    const std::string lang = language();
    // The texts use %lld, so a list's size is converted from its unsigned type to a signed 64-bit
    // number first.
    const auto count = [](const auto& list) { return static_cast<std::int64_t>(list.size()); };
    return std::visit(
        Overloaded{
            [&](const LinearSnapshot& snapshot) {
                return AppStrings::format("%lld open issues readable", {count(snapshot.issues)}, lang);
            },
            [&](const StripeSnapshot& snapshot) {
                return AppStrings::format(snapshot.testMode ? "Test mode · %lld currencies with activity"
                                                            : "Live mode · %lld currencies with activity",
                                          {count(snapshot.totals)}, lang);
            },
            [&](const GitLabSnapshot& snapshot) {
                return AppStrings::format("%lld merge requests · %lld pipelines",
                                          {count(snapshot.mergeRequests), count(snapshot.pipelines)}, lang);
            },
            [&](const DataFastSnapshot& snapshot) {
                return AppStrings::format("%lld visitors in the last 30 days", {snapshot.overview.visitors},
                                          lang);
            },
            [&](const SentrySnapshot& snapshot) {
                return AppStrings::format("%lld unresolved issues", {count(snapshot.issues)}, lang);
            },
            [](const SupabaseSnapshot& snapshot) {
                // The provider's own texts: their first line, bounded as every shown provider text.
                constexpr std::size_t kShownCharacters = 200;
                return firstLineExcerpt(snapshot.project.name, kShownCharacters) + " · " +
                       firstLineExcerpt(snapshot.project.status.value_or(std::string()), kShownCharacters);
            },
            [&](const ResendSnapshot& snapshot) {
                return AppStrings::format("%lld emails sampled · %lld bounced",
                                          {snapshot.sampled, snapshot.bounced}, lang);
            },
            [&](const AgentMetricsSnapshot& snapshot) {
                return AppStrings::format("%lld sessions in the last 7 days", {snapshot.totalSessions()},
                                          lang);
            },
        },
        data.value());
}

// ---- actions ----

void BusinessIntegrations::connect(IntegrationKind kind, const std::string& rawKey,
                                   const std::string& rawScope) {
    using State = ConnectionCheck::State;
    // A disconnection under way ends first: its outcome decides what a new connection replaces.
    if (!m_model || m_model->storageError() || loading(kind) || disconnecting(kind))
        return;
    // Trimmed before anything else, so that a line break copied along with the key is neither sent
    // nor stored, and a scope of blanks alone counts as empty.
    const std::string key = trimWhitespace(rawKey);
    const std::string scope = trimWhitespace(rawScope);
    ConnectionChecks checks = integrationConnectionChecks();
    std::optional<std::string> problem = keyProblem(kind, key);
    // The scope is checked only once the key has passed, so one problem is reported at a time.
    if (!problem)
        problem = scopeProblem(kind, scope);
    // A bad format ends here without a request. The attempt, the mask and the failure shown so far
    // stay untouched, and only the list of checks changes.
    if (problem) {
        set(checks, "format", State::failed, AppStrings::text(*problem, language()));
        setChecks(kind, std::move(checks));
        return;
    }
    set(checks, "format", State::passed);
    set(checks, "access", State::running);
    setChecks(kind, std::move(checks));
    // Keeps the failure held for the project before this attempt. failAttempt() may overwrite it,
    // and dropAttempt() needs it to restore what the stored connection showed.
    m_project.attempts[index(kind)] =
        Attempt{false, channel(kind).failureOf(m_model->workspace().selected().id())};
    channel(kind).setError(std::nullopt);
    // The user acts on the kind: a remembered failed mask read may be tried again.
    m_project.masks[index(kind)] = {};

    // The key goes under the account of the project selected now.
    const std::string account = m_model->workspace().selected().credentialAccount();
    startRead(kind, key, scope, true, [this, kind, key, account](Read& read) {
        // startRead() calls this only while its request is current, so the id read here is that of
        // this connection. The later steps compare against it after each wait.
        const Uuid requestID = channel(kind).requestID();
        if (read.error) {
            const std::string text = business_integrations_detail::errorText(read.error);
            qCWarning(logModel).noquote() << "Connecting" << QString::fromUtf8(rawValue(kind).data())
                                          << "failed:" << QString::fromStdString(text);
            setCheck(kind, "access", State::failed, AppStrings::text(text, language()));
            failAttempt(kind, text);
            channel(kind).finish();
            channel(kind).setLoading(false);
            return;
        }
        setCheck(kind, "access", State::passed, describe(*read.data));
        // The channel is left loading on purpose: until the key and the project are stored,
        // connect() and refresh() are refused and connecting() stays true.
        setCheck(kind, "keychain", State::running);
        storeConnection(kind, requestID, key, account, read.scope, std::move(*read.data));
    });
    // Has to follow startRead(), which gives the channel its new request id. connecting() compares
    // the two.
    m_project.connections[index(kind)] = channel(kind).requestID();
}

// Loading alone may also mean a refresh. It is a connection only while the channel's request is
// the one connect() recorded.
bool BusinessIntegrations::connecting(IntegrationKind kind) const {
    return loading(kind) && m_project.connections[index(kind)] == channel(kind).requestID();
}

void BusinessIntegrations::storeConnection(IntegrationKind kind, const Uuid& requestID,
                                           const std::string& key, const std::string& account,
                                           const std::string& scope, IntegrationData data) {
    using State = ConnectionCheck::State;
    // Ends the attempt in one place: the check turns red, the failure is kept by the rules of
    // failAttempt(), and the channel is released so that the user can try again.
    const auto fail = [this, kind](const std::string& text) {
        setCheck(kind, "keychain", State::failed, text);
        failAttempt(kind, text);
        channel(kind).finish();
        channel(kind).setLoading(false);
    };
    // With storage blocked the connection could not be kept: nothing is stored, not even the key.
    if (m_model->storageError()) {
        fail(*m_model->storageError());
        return;
    }
    // The keyring may block on an unlock prompt: the key is saved on the keyring worker, never here.
    // What the item held is read first, so a save the keyring carries out after its time-out can
    // be taken back.
    const KeychainStore::Provider provider = descriptor(kind).provider;
    runInBackground(
        this, *m_model->m_keyringWorker,
        [keychain = m_model->m_keychain, provider, account, key] {
            return ModelCore::saveRemembering(*keychain, provider, account, key);
        },
        [this, kind, requestID, key, account, scope, fail, provider,
         data = std::move(data)](Outcome<ModelCore::KeySave> outcome) mutable {
            if (!m_model)
                return;
            // A task that broke off without a result is treated as a failed save, so the code
            // below has one form to deal with.
            const ModelCore::KeySave saved =
                outcome.succeeded() ? *outcome.value : ModelCore::KeySave::failed();
            // Stands before the request id check so that a late save is watched even if the user
            // has disconnected or changed project in the meantime.
            if (saved.failure && saved.failure->unanswered() && saved.saving) {
                // The keyring may still store the key: once it answers, a key it stored for a
                // connection that was not made goes back to what the item held.
                m_model->recheckKeyring([this, kind, provider, account, key, previous = saved.previous](
                                            KeychainStore& keychain) -> std::function<void()> {
                    // A null result means there is nothing to undo: the item does not hold the key
                    // of this attempt, because the save did not take place or another key has
                    // replaced it. The read is silent.
                    if (keychain.read(provider, account, false) != key)
                        return nullptr;
                    return [this, kind, provider, account, key, previous] {
                        // A read or connection under way may be using or replacing the item, so it
                        // is left alone.
                        if (!m_model || loading(kind))
                            return;
                        runInBackground(
                            this, *m_model->m_keyringWorker,
                            [keychain = m_model->m_keychain, provider, account, key, previous] {
                                // Read again just before writing, since the item may have changed
                                // after the first look. If it held nothing before the attempt,
                                // save() is given an empty text.
                                if (keychain->read(provider, account, false) == key)
                                    keychain->save(previous.value_or(std::string()), provider, account);
                            },
                            [](Outcome<std::monostate> undone) {
                                if (!undone.succeeded())
                                    qCWarning(logKeyring) << "A key saved late could not be taken back";
                            });
                    };
                });
            }
            if (channel(kind).requestID() != requestID) {
                // Disconnected, or another project chosen, while the keyring was busy.
                if (!saved.failure)
                    forgetUnusedKey(kind, account);
                return;
            }
            // The key was not confirmed as stored, so the project is not marked connected. The
            // user sees a sentence chosen by the status, and the log gets the number.
            if (saved.failure) {
                qCWarning(logKeyring).noquote() << "The key of" << QString::fromUtf8(rawValue(kind).data())
                                                << "could not be stored: status" << saved.failure->status();
                fail(KeyringOutcome::sentence(KeyringOutcome::Action::saveKey, saved.failure->status()));
                return;
            }
            // Asked a second time because storage may have become blocked while the keyring was
            // busy, after the test at the start.
            if (m_model->storageError()) {
                fail(*m_model->storageError());
                return;
            }
            storeProject(kind, requestID, key, scope, std::move(data));
        });
}

// Called when a key was saved for a request that has since lost the channel. Projects are compared
// by credential account, not by id, because the key is filed under the account; any connected
// project with that account keeps it.
void BusinessIntegrations::forgetUnusedKey(IntegrationKind kind, const std::string& account) {
    // A newer connection of the kind will write its own key; a project that holds the connection
    // keeps the key just stored (the one the user verified last).
    if (loading(kind))
        return;
    for (const WorkspaceProject& project : m_model->workspace().projects())
        if (project.credentialAccount() == account && quillbrook::isConnected(project, kind))
            return;
    runInBackground(
        this, *m_model->m_keyringWorker,
        [keychain = m_model->m_keychain, provider = descriptor(kind).provider, account] {
            keychain->remove(provider, account);
        },
        [](Outcome<std::monostate>) {});
}

void BusinessIntegrations::storeProject(IntegrationKind kind, const Uuid& requestID, const std::string& key,
                                        const std::string& scope, IntegrationData data) {
    using State = ConnectionCheck::State;
    const auto fail = [this, kind](const std::string& text) {
        setCheck(kind, "keychain", State::failed, text);
        failAttempt(kind, text);
        channel(kind).finish();
        channel(kind).setLoading(false);
    };
    // A copy, not a reference: the update below changes the project, and a failed save needs the
    // earlier state to go back to.
    const WorkspaceProject before = m_model->workspace().selected();
    // The change captures `scope` by reference, so it must be applied before this call returns.
    // The second function runs once the outcome of the save is known and therefore holds its own
    // copies.
    m_model->updateProjectAndSave(
        [kind, &scope](WorkspaceProject& project) { quillbrook::setConnected(project, kind, true, scope); },
        [this, kind, requestID, key, before, fail, data = std::move(data)](bool stored) mutable {
            if (!m_model)
                return;
            if (!stored) {
                // The connection is not on disk: the project does not claim it either.
                m_model->restoreProjectConnection(before, kind);
                // The project is put back whichever request owns the channel by now; only the
                // message depends on this one still being current.
                if (channel(kind).requestID() == requestID)
                    fail(m_model->storageError().value_or(std::string(ModelCore::kSaveFailedError)));
                return;
            }
            // The connection is on disk at this point. Only the display is skipped, because the
            // channel now belongs to another request.
            if (channel(kind).requestID() != requestID)
                return;
            // This check covers the saved key and the saved project together, so it passes only
            // after both.
            setCheck(kind, "keychain", State::passed, AppStrings::text(kKeyStored, language()));
            dropFailure(kind);
            m_model->clearDrafts(std::string(rawValue(kind)));
            // The mask is made from the key at hand, which spares maskedKey() a keyring read.
            setMask(kind, {MaskState::known, quillbrook::maskedKey(std::optional<std::string>(key))});
            channel(kind).setSnapshot(std::move(data));
            channel(kind).finish();
            channel(kind).setLoading(false);
            if (kind == IntegrationKind::datafast)
                loadDataFastSites(key);
        });
}

// Leaves a read or connection under way alone. Code that means to replace a running read calls
// readStored() directly, as selectDataFastSite() does.
void BusinessIntegrations::refresh(IntegrationKind kind) {
    if (!m_model || loading(kind))
        return;
    readStored(kind);
}

// Two steps share the loading state: the key from the keyring, then the data through startRead().
// A running read is not a reason to stop here, since begin() takes the channel away from it.
void BusinessIntegrations::readStored(IntegrationKind kind) {
    if (!m_model || m_model->storageError() || m_model->refreshSuspended() || disconnecting(kind) ||
        !isConnected(kind))
        return;
    // The key is about to be read anew, so a remembered mask or failed mask read is forgotten and
    // the next maskedKey() looks again.
    m_project.masks[index(kind)] = {};
    Channel& kindChannel = channel(kind);
    const auto [requestID, cancellation] = kindChannel.begin(false);
    kindChannel.setLoading(true);
    const WorkspaceProject& project = m_model->workspace().selected();
    // The last argument of read() is true here, unlike in the silent reads: this read was asked
    // for, so the keyring may prompt for unlocking.
    runInBackground(
        this, *m_model->m_keyringWorker,
        [keychain = m_model->m_keychain, provider = descriptor(kind).provider,
         account = project.credentialAccount()] { return keychain->read(provider, account, true); },
        [this, kind, requestID](Outcome<std::optional<std::string>> read) {
            if (!m_model || channel(kind).requestID() != requestID)
                return;
            const auto stop = [this, kind](std::string text) {
                holdFailure(kind, std::move(text));
                channel(kind).finish();
                channel(kind).setLoading(false);
            };
            if (!read.succeeded()) {
                stop(business_integrations_detail::errorText(read.error));
                // A keyring that did not answer: the key is read again once it does, unless another
                // project was chosen or another read began meanwhile.
                if (business_integrations_detail::unanswered(read.error)) {
                    const Uuid projectID = m_model->workspace().selectedID();
                    // `failure` is taken after stop() has set it. The later step reads again only
                    // if that same text is still shown, so a newer failure or a success in between
                    // cancels it.
                    m_model->recheckKeyring([this, kind, projectID,
                                             failure = error(kind)](KeychainStore&) -> std::function<void()> {
                        return [this, kind, projectID, failure] {
                            if (m_model && m_model->workspace().selectedID() == projectID && !loading(kind) &&
                                error(kind) == failure)
                                readStored(kind);
                        };
                    });
                }
                return;
            }
            // The keyring did answer, but holds no key. The project stays marked as connected and
            // shows this failure until a key is entered or the kind is disconnected.
            if (!*read.value) {
                stop(kNoKeyStored);
                return;
            }
            channel(kind).setError(std::nullopt);
            // The read below takes over the channel from the key read.
            channel(kind).finish();
            const std::string key = **read.value;
            // Looked up after the wait for the keyring rather than before it, so the fetch uses
            // the choice saved by then.
            const std::string scope = savedScope(kind);
            startRead(kind, key, scope, false, [this, kind, key, scope](Read& result) {
                // The answer is for the website or project chosen when it was asked; once another
                // is chosen it is dropped with what was read before it, and the chosen one is read.
                if (scope != savedScope(kind)) {
                    channel(kind).setSnapshot(std::nullopt);
                    // The channel is released before reading again because readStored() may return
                    // at once, for example while refreshing is suspended, and the kind would
                    // otherwise stay loading.
                    channel(kind).finish();
                    channel(kind).setLoading(false);
                    readStored(kind);
                    return;
                }
                // A failure leaves the earlier snapshot in place: the last data read stays
                // available next to the error.
                if (result.error) {
                    holdFailure(kind, business_integrations_detail::errorText(result.error));
                } else {
                    dropFailure(kind);
                    channel(kind).setSnapshot(std::move(result.data));
                }
                channel(kind).finish();
                channel(kind).setLoading(false);
                // A website that cannot be read leaves the others to choose from: the list is
                // read after a failure too.
                if (kind == IntegrationKind::datafast)
                    loadDataFastSites(key);
            });
        });
}

// Fills gaps only. A kind that already has data is not read again, while one whose last read
// failed without leaving data is tried at each call.
void BusinessIntegrations::refreshConnected() {
    for (const IntegrationKind kind : connectedKinds())
        if (!data(kind))
            refresh(kind);
}

// Clears away what a finished attempt left on the page; one still running is not touched.
void BusinessIntegrations::dropAttempt(IntegrationKind kind) {
    if (loading(kind))
        return;
    if (checks(kind))
        setChecks(kind, std::nullopt);
    // Suppose the stored connection had failed with A and the attempt then failed with B: A is
    // shown again. Without an A the error goes away. If the attempt did not fail, the error shown
    // is not its own and stays.
    Attempt& attempt = m_project.attempts[index(kind)];
    if (!attempt.failed)
        return;
    // A connection shows again what its stored key did; a kind without one, nothing.
    if (isConnected(kind) && attempt.before)
        holdFailure(kind, *attempt.before);
    else
        dropFailure(kind);
}

void BusinessIntegrations::disconnect(IntegrationKind kind, DisconnectionDone done) {
    if (!m_model)
        return;
    // The project's id is kept from here on, because the user may select another project before
    // the keyring answers. `done` receives the failure sentence, or nothing on success; a call
    // that returns early does not run it.
    const WorkspaceProject& project = m_model->workspace().selected();
    const Uuid projectID = project.id();
    // One disconnection at a time: a second press while the keyring answers the first does nothing.
    if (channel(kind).disconnecting(projectID))
        return;
    channel(kind).setDisconnecting(projectID, true);
    // The key is removed on the keyring worker, which may wait for the keyring to answer; the
    // connection goes once the key has.
    const auto removed = [this, kind, projectID, done](const std::optional<KeychainStore::Failure>& failure) {
        if (!m_model)
            return;
        channel(kind).setDisconnecting(projectID, false);
        // Decides where the outcome goes: to the channel on display, or only to the notes and
        // record of a project that is no longer selected.
        const bool shown = projectID == m_model->workspace().selectedID();
        std::optional<std::string> sentence;
        // When the key could not be removed the connection stays, so the project does not lose its
        // link to a key that may still be there.
        if (failure) {
            sentence = KeyringOutcome::sentence(KeyringOutcome::Action::disconnect, failure->status());
            qCWarning(logKeyring).noquote() << "The key of" << QString::fromUtf8(rawValue(kind).data())
                                            << "could not be removed: status" << failure->status();
            if (shown)
                holdFailure(kind, *sentence);
            else
                channel(kind).rememberFailure(projectID, *sentence);
        } else if (shown) {
            forgetConnection(kind);
        } else {
            channel(kind).forgetFailure(projectID);
            // Another project is shown now: only the record of the one disconnected changes.
            if (!m_model->storageError())
                m_model->updateProjectWithID(projectID, [kind](WorkspaceProject& disconnected) {
                    quillbrook::setConnected(disconnected, kind, false, std::string_view());
                });
        }
        if (done)
            done(sentence);
    };
    // The key is still there once the keyring answers: the failure goes, the connection stays.
    const auto kept = [this, kind, projectID] {
        if (!m_model)
            return;
        // Only the sentence for this one status is withdrawn. If another failure has been noted
        // since, the texts differ and it stays.
        const std::string sentence =
            KeyringOutcome::sentence(KeyringOutcome::Action::disconnect, SecretStatus::kServiceFailure);
        if (channel(kind).failureOf(projectID) == sentence)
            channel(kind).forgetFailure(projectID);
        if (projectID == m_model->workspace().selectedID() && channel(kind).error() == sentence)
            dropFailure(kind);
    };
    m_model->removeConnectionKey(descriptor(kind).provider, project.credentialAccount(), removed, kept);
}

void BusinessIntegrations::forgetConnection(IntegrationKind kind) {
    // Disowned first, so a read or connection still under way cannot put its data back after the
    // snapshot is cleared below.
    channel(kind).disown();
    channel(kind).setLoading(false);
    if (!m_model->storageError())
        m_model->updateProject(false, [kind](WorkspaceProject& project) {
            quillbrook::setConnected(project, kind, false, std::string_view());
        });
    channel(kind).setSnapshot(std::nullopt);
    dropFailure(kind);
    setChecks(kind, std::nullopt);
    // Known to be empty, not unknown: the next draw need not ask the keyring for a key that has
    // just been removed.
    setMask(kind, {MaskState::known, std::nullopt});
    if (kind == IntegrationKind::stripe)
        m_clients.stripe->clearCache();
    if (kind == IntegrationKind::datafast)
        setDatafastSites({});
    // The shown tab may be gone with the connection: the kind's own tab, or a category page
    // that listed nothing else.
    m_model->keepSelectedTabAvailable();
}

bool BusinessIntegrations::selectDataFastSite(const std::string& id) {
    constexpr IntegrationKind kind = IntegrationKind::datafast;
    // A connection under way would store a website of its own over this choice, so it is refused.
    // A plain refresh is no obstacle, as its read is replaced below.
    if (!m_model || connecting(kind) || disconnecting(kind))
        return false;
    // Choosing the saved website again counts as success and keeps its data, without a new read.
    if (savedScope(kind) == id)
        return true;
    channel(kind).setSnapshot(std::nullopt);
    // Without storage the choice is not kept: the website read stays the saved one.
    if (m_model->storageError())
        return false;
    m_model->updateProject(false, [&id](WorkspaceProject& project) { project.datafastWebsiteID = id; });
    // The failure shown was the website's chosen before, and so is a read under way: the new
    // choice takes their place.
    dropFailure(kind);
    // refresh() would return while a read is loading, and the data of the former website would
    // then still be on its way.
    readStored(kind);
    return true;
}

void BusinessIntegrations::loadDataFastSites(const std::string& key) {
    // m_project keeps this hash instead of the key; it is enough to tell whether a list came from
    // the same key.
    std::string fingerprint = sha256Hex(key);
    // The websites another key listed are not this key's to choose from.
    if (!DataFastClient::isAccountToken(key) || fingerprint != m_project.datafastSitesKey)
        setDatafastSites({});
    if (!DataFastClient::isAccountToken(key))
        return;
    // The list borrows the id of the current request instead of beginning one, so it does not show
    // as loading, and any read begun later makes it obsolete.
    const Uuid requestID = channel(IntegrationKind::datafast).requestID();
    runInBackground(
        this, *m_model->m_networkPool, [client = m_clients.datafast, key] { return client->websites(key); },
        [this, requestID, generation = m_generation,
         fingerprint = std::move(fingerprint)](Outcome<std::vector<DataFastWebsite>> sites) {
            // A failed list keeps what the same key listed before; a late one, or one read for
            // another project or with another key, is dropped.
            if (!sites.succeeded() || generation != m_generation ||
                channel(IntegrationKind::datafast).requestID() != requestID)
                return;
            setDatafastSites(std::move(*sites.value), fingerprint);
        });
}

// Ends the reads and connections of every kind but keeps their snapshots. A key already being
// saved is not stopped; its callback finds a different request id and tidies up.
void BusinessIntegrations::cancel() {
    for (const IntegrationKind kind : kAllIntegrationKinds) {
        channel(kind).disown();
        channel(kind).setLoading(false);
        // The request had cleared the failure it was retrying; without an answer that failure stands.
        showHeldFailure(kind);
    }
}

// Notes the failure under the selected project, so it comes back when the project does, and shows
// it. The flag is cleared because the error now belongs to the connection, not to an attempt.
void BusinessIntegrations::holdFailure(IntegrationKind kind, std::string text) {
    m_project.attempts[index(kind)].failed = false;
    if (m_model)
        channel(kind).rememberFailure(m_model->workspace().selected().id(), text);
    channel(kind).setError(std::move(text));
}

// Clears both the shown error and the one remembered for the selected project. If only the first
// went, showHeldFailure() would bring the failure back.
void BusinessIntegrations::dropFailure(IntegrationKind kind) {
    m_project.attempts[index(kind)].failed = false;
    if (m_model)
        channel(kind).forgetFailure(m_model->workspace().selected().id());
    channel(kind).setError(std::nullopt);
}

void BusinessIntegrations::failAttempt(IntegrationKind kind, const std::string& text) {
    // A connected kind keeps its stored connection but no longer reads as verified until an
    // attempt or a read succeeds. A kind the project does not use only shows the failure beside
    // the attempt: nothing of the project is wrong.
    if (isConnected(kind))
        holdFailure(kind, text);
    else
        channel(kind).setError(text);
    // Must come last, since holdFailure() resets the flag and dropAttempt() would then leave the
    // failure standing.
    m_project.attempts[index(kind)].failed = true;
}

// Replaces the shown error with the one remembered for the selected project, or with none. The
// failed attempt of a kind that is not connected disappears this way, because it was not
// remembered.
void BusinessIntegrations::showHeldFailure(IntegrationKind kind) {
    channel(kind).setError(m_model ? channel(kind).failureOf(m_model->workspace().selected().id())
                                   : std::nullopt);
}

void BusinessIntegrations::reset() {
    // Failures are looked up under the project selected at this moment, so for a change of project
    // reset() has to run after the selection has moved.
    cancel();
    for (const IntegrationKind kind : kAllIntegrationKinds) {
        channel(kind).setSnapshot(std::nullopt);
        // Another project's failures wait for it; this project's come back.
        showHeldFailure(kind);
    }
    m_project = {};
    // Mask reads and website lists check this number when they return, so those begun for the
    // former project are discarded.
    ++m_generation;
    // Without a kind the signal stands for all of them, as the whole of m_project was replaced at
    // once.
    Q_EMIT published(Field::checks, std::nullopt);
    Q_EMIT published(Field::maskedKeys, std::nullopt);
    Q_EMIT published(Field::datafastSites, IntegrationKind::datafast);
    // The next project's keys start without another key's stored answers. Linear keeps its own
    // per-key pauses.
    m_clients.stripe->clearCache();
    m_clients.gitlab->clearCache();
    m_clients.datafast->clearCache();
    m_clients.agents->clearCache();
    m_clients.sentry->clearCache();
    m_clients.supabase->clearCache();
    m_clients.resend->clearCache();
}

} // namespace quillbrook
