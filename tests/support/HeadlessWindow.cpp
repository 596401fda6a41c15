#include "support/HeadlessWindow.h"

class HeadlessWindow::StandInPeer : public juce::ComponentPeer
{
public:
    StandInPeer (HeadlessWindow& window, int peerStyle)
        : juce::ComponentPeer (window, peerStyle), owner (window)
    {
    }

    using juce::ComponentPeer::localToGlobal;
    using juce::ComponentPeer::globalToLocal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void repaint (const juce::Rectangle<int>&) override { ++owner.repaintCount; }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }

private:
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

    HeadlessWindow& owner;
    juce::Rectangle<int> bounds;
};

HeadlessWindow::HeadlessWindow()
{
    setOpaque (true);
    setVisible (true);
    addToDesktop (0);
}

HeadlessWindow::~HeadlessWindow()
{
    removeFromDesktop();
}

void HeadlessWindow::show (juce::Component& child, int width, int height)
{
    setSize (width, height);
    addAndMakeVisible (child);
    child.setBounds (getLocalBounds());
    resetRepaintCount();
}

juce::ComponentPeer* HeadlessWindow::createNewPeer (int peerStyle, void*)
{
    return new StandInPeer (*this, peerStyle);
}
