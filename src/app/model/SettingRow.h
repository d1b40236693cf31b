#pragma once

#include "app/model/SettingField.h"

#include <vector>

namespace quillbrook {

class ModelCore;
class SettingRow;
class SettingsStore;

// The settings table: every row adds itself as it is built, in declaration order.
using SettingTable = std::vector<SettingRow*>;

// One row of the settings table, whatever its type: the key it is stored under, the field it is
// announced as, and what an assignment does besides storing and announcing. `Setting<T, Codec>`
// holds the value and knows how it is stored.
class SettingRow {
public:
    // Runs on the model after every assignment of the setting.
    using Effect = void (ModelCore::*)();
    // The order of an assignment's effect and its announcement: the effect first, unless the effect
    // publishes further fields that follow the setting itself.
    enum class Order { effectFirst, publishFirst };

    SettingRow(const SettingRow&) = delete;
    SettingRow& operator=(const SettingRow&) = delete;

    const char* key() const { return m_key; }
    SettingField field() const { return m_field; }
    Effect effect() const { return m_effect; }
    Order order() const { return m_order; }

    // Takes the stored value, or the default for an absent key or a value the codec does not read.
    virtual void read(const SettingsStore& store) = 0;
    // Stores the value; false when it could not be encoded (the stored value then stays).
    virtual bool write(SettingsStore& store) const = 0;

protected:
    SettingRow(SettingTable& table, const char* storedKey, SettingField announcedField, Effect onAssignment,
               Order assignmentOrder)
        : m_key(storedKey), m_field(announcedField), m_effect(onAssignment), m_order(assignmentOrder) {
        table.push_back(this);
    }
    ~SettingRow() = default;

private:
    const char* m_key;
    SettingField m_field;
    Effect m_effect;
    Order m_order;
};

} // namespace quillbrook
