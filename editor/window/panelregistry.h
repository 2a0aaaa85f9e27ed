// TPanelRegistry: the side panels the window's areas bring, as entries the dock layer creates and places.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// The host a side panel starts in: the navigator on the left or the tools on the right.
enum class TPanelHost { Navigator, Tools };

struct TPanelEntry
{
    const char *name; // the object name: "dpStyles"
    const char *caption; // the tab text: "Styles"
    TPanelHost host;
    // Makes the panel's content.
    std::function<QWidget *()> create;
    // Whether the panel may dock at the window's left and right edges; one that may not only floats or joins a host.
    bool dockable = true;
    // The object name of the close button in the panel's header ("spbBookmarksClose"); none when the panel's
    // content brings its own.
    const char *closeButton = nullptr;
    // The text of the panel's header when it says more than the tab ("Common Phrases"); none for the tab text.
    const char *header = nullptr;
    // Whether the content is made at the panel's first show (or first ask) instead of with the window: for contents
    // that take long to build and that nothing but the panel itself needs before.
    bool madeWhenShown = false;
};

class TPanelRegistry
{
public:
    // A name registered twice throws std::logic_error.
    void add(TPanelEntry entry);
    const std::vector<TPanelEntry> &entries() const { return m_entries; }
    const TPanelEntry *find(const QString &name) const;

private:
    std::vector<TPanelEntry> m_entries;
};
