#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "core/integrations/IntegrationData.h"
#include "gui/pages/integrations/blocks/SectionContext.h"
#endif

#include <QWidget>

#include <functional>
#include <string>

namespace quillbrook {

// What a section may ask of its page. A link is one a record's own safe-link test gave; the page
// checks it again by the link policy before the desktop opens it.
struct SectionActions {
    std::function<void(const std::string& url)> openLink;
    // True when the website chosen is the saved one afterwards.
    std::function<bool(const std::string& websiteID)> selectDataFastSite;
};

// The data column of one integration kind on the detail page. Each kind has a pure builder
// (snapshot + SectionContext → a plain value) and a view of this type that shows that value,
// updating its widgets in place; the detail frame picks the view by kind in one table
// (IntegrationSections.cpp) and calls showData() after every refresh and clock tick it needs.
class IntegrationSectionView : public QWidget {
    Q_OBJECT

public:
    explicit IntegrationSectionView(QWidget* parent = nullptr) : QWidget(parent) {}

    // Rebuilds the section from the kind's data. Data of another kind is ignored.
    virtual void showData(const IntegrationData& data, const SectionContext& context) = 0;
    // The section without data, where the page still offers a choice of what to read (DataFast's
    // websites); `failed` when the read of the one chosen failed. Most kinds offer none.
    virtual void showChoice(const SectionContext& context, bool failed) {
        Q_UNUSED(context)
        Q_UNUSED(failed)
    }

    void setActions(SectionActions actions) { m_actions = std::move(actions); }

    const SectionActions& actions() const { return m_actions; }

protected:
    // What a row with a link runs when clicked: the page's openLink, read at the click.
    std::function<void(const std::string&)> linkOpener() {
        return [this](const std::string& url) {
            if (m_actions.openLink)
                m_actions.openLink(url);
        };
    }

private:
    SectionActions m_actions;
};

} // namespace quillbrook
