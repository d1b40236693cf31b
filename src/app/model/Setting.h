#pragma once

#include "app/model/SettingCodec.h"
#include "app/model/SettingRow.h"

#include <utility>

namespace quillbrook {

// A setting of type `T`, stored through `Codec`: a row of the settings table holding its value.
// The value is the type's own until the table is read; then the stored value, or the default.
template <typename T, typename Codec = SettingCodec<T>> class Setting final : public SettingRow {
public:
    Setting(SettingTable& table, const char* storedKey, SettingField announcedField, T defaultValue,
            Effect onAssignment = nullptr, Order assignmentOrder = Order::effectFirst)
        : SettingRow(table, storedKey, announcedField, onAssignment, assignmentOrder),
          m_default(std::move(defaultValue)) {}

    const T& value() const { return m_value; }
    // Changes the value only; the settings facet then stores, announces and runs the effect.
    template <typename V> void hold(V&& assigned) { m_value = std::forward<V>(assigned); }

    void read(const SettingsStore& store) override {
        m_value = Codec::read(store, key()).value_or(m_default);
    }
    bool write(SettingsStore& store) const override { return Codec::write(store, key(), m_value); }

private:
    T m_default;
    T m_value{};
};

} // namespace quillbrook
