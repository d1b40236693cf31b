#pragma once

#include "app/model/SettingField.h"

#include <QObject>

#include <initializer_list>
#include <vector>

namespace quillbrook {

class ModelCore;

// One face of the model that a page reads: a narrow set of its fields and operations, with its own
// `changed` signal, so a view subscribes to what it shows and nothing else. Facets live on the GUI
// thread and are owned by the model (`AppModel::facets()`); their headers include neither
// `AppModel.h` nor `ModelCore.h`, so a page that reads a facet compiles without the model.
class ModelFacet : public QObject {
    Q_OBJECT

public:
    explicit ModelFacet(ModelCore& model, QObject* parent = nullptr);

Q_SIGNALS:
    // One of the facet's fields was assigned; emitted on every assignment, also when nothing
    // changed, so listeners recompute once per burst (see `ChangeBurst`).
    void changed();

protected:
    ModelCore& model() const { return m_model; }
    // Emits `changed` whenever one of these model fields (values of `ModelField`) is published.
    void watch(std::initializer_list<int> fields);
    void watch(int field) { watch({field}); }
    // Emits `changed` whenever one of these settings is assigned (the settings facet's
    // `settingChanged`).
    void watchSettings(std::initializer_list<SettingField> fields);

private:
    ModelCore& m_model;
    std::vector<bool> m_watched;
};

} // namespace quillbrook
