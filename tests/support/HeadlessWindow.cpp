#include "support/HeadlessWindow.h"

class HeadlessWindow::Peer : public juce::ComponentPeer
{
public:
    Peer (HeadlessWindow& windowToServe, int windowStyleFlags)
        : juce::ComponentPeer (windowToServe, windowStyleFlags), window (windowToServe)
    {
    }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    using juce::ComponentPeer::localToGlobal;
    using juce::ComponentPeer::globalToLocal;
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return window.minimised; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    void repaint (const juce::Rectangle<int>&) override { ++window.repaintCount; }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }

private:
    HeadlessWindow& window;
    juce::Rectangle<int> bounds;
};

HeadlessWindow::HeadlessWindow (juce::Component& contentToShow)
    : content (contentToShow)
{
    setSize (juce::jmax (1, content.getWidth()), juce::jmax (1, content.getHeight()));
    addAndMakeVisible (content);
    setVisible (true);
    addToDesktop (0);
    repaintCount = 0;
}

HeadlessWindow::~HeadlessWindow()
{
    removeChildComponent (&content);
    removeFromDesktop();
}

juce::ComponentPeer* HeadlessWindow::createNewPeer (int windowStyleFlags, void*)
{
    return new Peer (*this, windowStyleFlags);
}
