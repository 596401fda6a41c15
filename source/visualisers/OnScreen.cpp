/*
 * Decides whether a component can be seen by walking up to its top-level window and checking
 * visibility on the way. The minimised state is asked of the window's peer, and each answer is
 * reused for a short time. A window stays in the cache only while listened to; any visibility,
 * hierarchy or deletion event drops it, so the next query asks the peer again.
 */
#include "visualisers/OnScreen.h"

#include <map>

namespace
{
    // What each window's peer last said about being minimised, and when.
    class MinimisedWindows : private juce::ComponentListener
    {
    public:
        static constexpr juce::uint32 answerLifetimeMs = 200;

        bool isMinimised (juce::Component& window, juce::ComponentPeer& peer)
        {
            const auto now = juce::Time::getMillisecondCounter();
            auto known = answers.find (&window);

            if (known == answers.end())
            {
                window.addComponentListener (this);
                known = answers.emplace (&window, Answer {}).first;
            }
            else if (now - known->second.askedAtMs < answerLifetimeMs)
            {
                return known->second.minimised;
            }

            known->second = { peer.isMinimised(), now };
            return known->second.minimised;
        }

    private:
        struct Answer
        {
            bool minimised = false;
            juce::uint32 askedAtMs = 0;
        };

        // Removing the listener with the entry lets the next isMinimised call re-register and ask
        // afresh.
        void forget (juce::Component& window)
        {
            window.removeComponentListener (this);
            answers.erase (&window);
        }

        void componentVisibilityChanged (juce::Component& window) override { forget (window); }
        void componentParentHierarchyChanged (juce::Component& window) override { forget (window); }
        void componentBeingDeleted (juce::Component& window) override { forget (window); }

        std::map<juce::Component*, Answer> answers;
    };

    MinimisedWindows& minimisedWindows()
    {
        static MinimisedWindows windows;
        return windows;
    }
}

bool isOnScreen (const juce::Component& component)
{
    auto* window = &component;
    for (;;)
    {
        // Any invisible component on the way up makes the result false without asking the peer.
        if (! window->isVisible())
            return false;

        auto* parent = window->getParentComponent();
        if (parent == nullptr)
            break;
        window = parent;
    }

    auto* peer = window->getPeer();
    // A window with no peer is not on the desktop. The const_cast is needed because registering as
    // a listener takes a non-const component.
    return peer != nullptr && ! minimisedWindows().isMinimised (const_cast<juce::Component&> (*window), *peer);
}
