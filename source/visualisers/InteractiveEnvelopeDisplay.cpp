/*
 * Draws an envelope's outline from its parameters and lets the user drag its handles to set them.
 * A timer copies the parameter values into the shown fields and reads the sounding note's stage
 * and time from the processor. geometry() turns the shown values into points, and paint,
 * hit-testing and dragging all work from those points. A drag writes parameters only; the outline
 * moves when the next tick's refresh picks up the new values.
 */
#include "visualisers/InteractiveEnvelopeDisplay.h"

#include "core/AudioPluginAudioProcessor.h"
#include "parameters/ParameterIds.h"
#include "visualisers/DisplayColours.h"

namespace
{
    namespace Suffix = ParameterIds::EnvelopeSuffix;

    constexpr float handleDiameter = 10.0f;
    constexpr float dotDiameter = 10.0f;
    constexpr float dotHaloDiameter = 14.0f;

    // A missing parameter keeps its shown value, so refresh() never reports a change for it.
    float loadOr (const std::atomic<float>* value, float fallback)
    {
        return value != nullptr ? value->load (std::memory_order_relaxed) : fallback;
    }

    // Fraction of elapsed over length, taking a zero length as the segment's start.
    float fractionOf (float elapsed, float length)
    {
        return length > 0.0f ? elapsed / length : 0.0f;
    }

    void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter)
    {
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
    }
}

// The processor cast yields null when the tree belongs to another processor type. adrValue is
// looked up only for the amplitude envelope.
InteractiveEnvelopeDisplay::InteractiveEnvelopeDisplay (const juce::String& envelopePrefix,
                                                        juce::AudioProcessorValueTreeState& tree)
    : prefix (envelopePrefix),
      processor (dynamic_cast<const AudioPluginAudioProcessor*> (&tree.processor)),
      attackParameter (tree.getParameter (prefix + Suffix::attack)),
      decayParameter (tree.getParameter (prefix + Suffix::decay)),
      sustainParameter (tree.getParameter (prefix + Suffix::sustain)),
      releaseParameter (tree.getParameter (prefix + Suffix::release)),
      attackValue (tree.getRawParameterValue (prefix + Suffix::attack)),
      decayValue (tree.getRawParameterValue (prefix + Suffix::decay)),
      sustainValue (tree.getRawParameterValue (prefix + Suffix::sustain)),
      releaseValue (tree.getRawParameterValue (prefix + Suffix::release)),
      adrValue (prefix == ParameterIds::ampEnvelope ? tree.getRawParameterValue (ParameterIds::ampEnvelopeAdr)
                                                    : nullptr)
{
    startTimer (refreshIntervalMs);
}

bool InteractiveEnvelopeDisplay::refresh()
{
    const float attack = loadOr (attackValue, shownAttack);
    const float decay = loadOr (decayValue, shownDecay);
    const float sustain = loadOr (sustainValue, shownSustain);
    const float release = loadOr (releaseValue, shownRelease);
    // The flag is true only above 0.5, and only the amplitude envelope has one. It is not used by
    // the outline, but a change to it still makes refresh() return true and so causes a repaint.
    const bool adr = loadOr (adrValue, 0.0f) > 0.5f;

    if (attack == shownAttack && decay == shownDecay && sustain == shownSustain
        && release == shownRelease && adr == shownAdr)
        return false;

    shownAttack = attack;
    shownDecay = decay;
    shownSustain = sustain;
    shownRelease = release;
    shownAdr = adr;
    return true;
}

InteractiveEnvelopeDisplay::Playhead InteractiveEnvelopeDisplay::readPlayhead() const
{
    if (processor == nullptr)
        return {};

    return { processor->envDisplayStage.load (std::memory_order_relaxed),
             processor->envDisplaySeconds.load (std::memory_order_relaxed) };
}

void InteractiveEnvelopeDisplay::timerCallback()
{
    const bool outlineChanged = refresh();
    const auto playhead = readPlayhead();

    // The playhead is still recorded while hidden, so the first tick after showing compares
    // against the current position.
    if (! isShowing())
    {
        shownPlayhead = playhead;
        return;
    }

    // A note held past its decay, or a finished release, leaves the dot where it is; only a
    // dot that moves, appears or goes away needs drawing.
    const auto shape = geometry();
    // Comparing the resulting points, not the raw stage and time, treats two no-dot states as
    // equal.
    const bool dotMoved = playheadPoint (shape, playhead) != playheadPoint (shape, shownPlayhead);
    shownPlayhead = playhead;

    if (outlineChanged || dotMoved)
        repaint();
}

float InteractiveEnvelopeDisplay::positionOf (const juce::RangedAudioParameter* parameter, float value) const
{
    if (parameter == nullptr)
        return juce::jlimit (0.0f, 1.0f, value);

    return parameter->getNormalisableRange().convertTo0to1 (value);
}

InteractiveEnvelopeDisplay::Geometry InteractiveEnvelopeDisplay::geometry() const
{
    // Example: a 320 × 120 component with a 10 px margin has a 300 × 100 inner area, so
    // segmentWidth is 100.
    const float innerWidth = juce::jmax ((float) getWidth() - 2.0f * margin, 0.0f);
    const float innerHeight = juce::jmax ((float) getHeight() - 2.0f * margin, 0.0f);
    const float top = margin;
    const float bottom = innerHeight + margin;
    const float segmentWidth = innerWidth / 3.0f;

    // Each handle's x is the previous handle's x plus its parameter's normalised position times
    // segmentWidth. Example: attack 0.5 and decay 0.25 give xA = 60 and xD = 85. A sustain of 0.6
    // puts the decay point at y = 110 − 60 = 50.
    const float xA = positionOf (attackParameter, shownAttack) * segmentWidth + margin;
    const float xD = positionOf (decayParameter, shownDecay) * segmentWidth + xA;
    const float xR = positionOf (releaseParameter, shownRelease) * segmentWidth + xD;

    return { innerWidth, innerHeight,
             { margin, bottom }, { xA, top }, { xD, bottom - innerHeight * shownSustain }, { xR, bottom } };
}

std::optional<juce::Point<float>> InteractiveEnvelopeDisplay::playheadPoint (const Geometry& shape,
                                                                              Playhead playhead) const
{
    // Seconds are compared with the parameter values directly, as if in the same units. Example:
    // attack 0.2 and decay 0.4 at t = 0.4 put the dot halfway along the decay segment.
    const float t = playhead.seconds;
    const auto along = [] (juce::Point<float> from, juce::Point<float> to, float fraction)
    {
        return from + (to - from) * fraction;
    };

    switch (playhead.stage)
    {
        case 0:
            return std::nullopt;

        case 1:
            if (t <= shownAttack)
                return along (shape.start, shape.attack, fractionOf (t, shownAttack));
            if (t <= shownAttack + shownDecay)
                return along (shape.attack, shape.decay, fractionOf (t - shownAttack, shownDecay));
            return shape.decay;

        case 2:
            // In stage 2, t counts from the start of the release, which begins at the decay point.
            if (t <= shownRelease)
                return along (shape.decay, shape.release, fractionOf (t, shownRelease));
            return shape.release;

        default:
            // Any other positive stage sits at the start point; a negative stage shows no dot.
            return playhead.stage > 0 ? std::optional<juce::Point<float>> (shape.start) : std::nullopt;
    }
}

void InteractiveEnvelopeDisplay::paint (juce::Graphics& g)
{
    g.fillAll (DisplayColours::envelopeBody);
    g.setColour (DisplayColours::frame);
    g.drawRect (getLocalBounds(), 1);

    const auto shape = geometry();

    juce::Path outline;
    outline.startNewSubPath (shape.start);
    outline.lineTo (shape.attack);
    outline.lineTo (shape.decay);
    outline.lineTo (shape.release);
    g.setColour (DisplayColours::curve);
    g.strokePath (outline, juce::PathStrokeType (2.0f));

    g.setColour (DisplayColours::handle);
    for (auto centre : { shape.attack, shape.decay, shape.release })
        fillCircle (g, centre, handleDiameter);

    // The halo is drawn first so that the smaller dot sits on top of it.
    if (const auto dot = playheadPoint (shape, shownPlayhead))
    {
        g.setColour (DisplayColours::handle.withAlpha ((juce::uint8) 0xcc));
        fillCircle (g, *dot, dotHaloDiameter);
        g.setColour (DisplayColours::curve);
        fillCircle (g, *dot, dotDiameter);
    }
}

void InteractiveEnvelopeDisplay::mouseDown (const juce::MouseEvent& e)
{
    // Only the horizontal distance counts; a tie goes to the release handle.
    const auto shape = geometry();
    const float x = e.position.x;
    const float dA = std::abs (x - shape.attack.x);
    const float dD = std::abs (x - shape.decay.x);
    const float dR = std::abs (x - shape.release.x);

    // The chosen handle stays selected until the next press and decides what mouseDrag writes.
    if (dA < dD && dA < dR)
        selectedHandle = attackHandle;
    else if (dD < dA && dD < dR)
        selectedHandle = decayHandle;
    else
        selectedHandle = releaseHandle;
}

void InteractiveEnvelopeDisplay::mouseDrag (const juce::MouseEvent& e)
{
    const auto shape = geometry();

    // A graph with no inner area has no positions to map back to values.
    if (shape.innerWidth <= 0.0f || shape.innerHeight <= 0.0f)
        return;

    const float x = e.position.x;
    const float y = e.position.y;
    // perSegment converts pixels into a fraction of a segment. Example: with innerWidth 300, xA =
    // 60 and the pointer at x = 110, the decay becomes (110 − 60) × 0.01 = 0.5.
    const float perSegment = 3.0f / shape.innerWidth;

    switch (selectedHandle)
    {
        case attackHandle:
            setNormalised (attackParameter, (x - margin) * perSegment);
            break;

        case decayHandle:
            setNormalised (decayParameter, (x - shape.attack.x) * perSegment);
            // y is measured from the top margin, so y = 50 with a 100 px inner height gives a
            // sustain of 1 − 0.4 = 0.6.
            setNormalised (sustainParameter, 1.0f - (y - margin) / shape.innerHeight);
            break;

        case releaseHandle:
            setNormalised (releaseParameter, (x - shape.decay.x) * perSegment);
            break;

        default:
            break;
    }
}

void InteractiveEnvelopeDisplay::setNormalised (juce::RangedAudioParameter* parameter, float value)
{
    // Out-of-range drags are clamped to 0..1. A missing parameter is ignored.
    if (parameter != nullptr)
        parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, value));
}
