// Keyframe clips in templates. A <Clip> straight under an element is a named clip of the node's
// ClipPlayer; an <Animator> section gives the node an Animator with its clips as states:
//
//     <Clip name="hide" end="OnHideEnd">
//       <Track target="Panel" property="scale"> <Key t="0" v="1"/> <Key t="0.3" v="0.8" ease="InQuad"/> </Track>
//       <Event t="0.3" call="OnHidden" arg="panel"/>
//     </Clip>
//     <Animator default="idle" end="OnStateEnd">
//       <Int name="Particle" value="0"/>
//       <Clip name="idle" loop="true"> ... </Clip>
//       <Clip name="use"> ... </Clip>
//       <State name="rest"/>
//       <Transition from="idle" to="use" trigger="Use"/>
//       <Transition from="use" to="idle" atEnd="true"/>
//       <Transition to="rest" when="Particle == 2"/>
//     </Animator>
//
// Each clip of an animator is a state of its name unless a <State> names it as its clip. Event
// handlers, end handlers, track targets, states and transitions are all checked while the template
// builds, so a wrong name is an error with file and line rather than a silent animation.

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/templates/AttributeValues.h"
#include "engine/templates/TemplateBuild.h"

#include <algorithm>
#include <initializer_list>

namespace eng {

using detail::BindOwner;

namespace {

// One row of the table that turns a `property` attribute into its enum value.
struct NamedProperty {
    std::string_view Name;
    TrackProperty Property;
};

// Names are matched exactly, case included. The error text in ReadTrack spells out this same list,
// so a new property needs a row here, a word there and, unless its value is a single number, a
// branch in KeyOf.
constexpr NamedProperty Properties[] = {
    {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale}, {"rotation", TrackProperty::Rotation},
    {"alpha", TrackProperty::Alpha},       {"color", TrackProperty::Color}, {"active", TrackProperty::Active},
};

/// Reading one section: errors at the line of the XML element they concern.
class ClipReader {
public:
    // Only references are kept, so the build, document, owner and node must outlive the reader.
    // BuildAnimations keeps it as a local, and the handlers it hands out capture copies rather
    // than the reader itself.
    ClipReader(TemplateBuild& build, const TemplateDocument& doc, const BindOwner& owner, Node& node)
        : mBuild(build), mDoc(doc), mOwner(owner), mNode(node) {}

    // Reporting does not stop the reading: callers carry on with a fallback or skip the bad item,
    // so one build can list several mistakes. ReadAnimator later looks at the build's error count
    // to decide whether to create anything.
    void Error(pugi::xml_node at, std::string_view message) { mBuild.Error(mDoc.Where(at), message); }

    /// Reports every attribute of `xml` not in `known`.
    void CheckAttributes(pugi::xml_node xml, std::initializer_list<std::string_view> known) {
        for (pugi::xml_attribute attribute : xml.attributes())
            if (std::find(known.begin(), known.end(), std::string_view(attribute.name())) == known.end())
                Error(xml, "<" + std::string(xml.name()) + "> has no attribute '" + attribute.name() + "'");
    }

    // A missing attribute gives `fallback` silently, while one that does not parse is reported and
    // then gives `fallback` too. Callers therefore get a usable number either way and need no
    // check of their own. Values pass through float precision even though the result is a double.
    double Number(pugi::xml_node at, const char* name, double fallback) {
        pugi::xml_attribute attribute = at.attribute(name);
        if (!attribute) return fallback;
        auto value = ParseFloat(attribute.value());
        if (!value) Error(at, std::string(name) + "=\"" + attribute.value() + "\" is not a number");
        return value.value_or(float(fallback));
    }

    // Missing means false without an error; unreadable text is reported and also reads as false.
    bool Flag(pugi::xml_node at, const char* name) {
        pugi::xml_attribute attribute = at.attribute(name);
        if (!attribute) return false;
        auto value = ParseBool(attribute.value());
        if (!value) Error(at, std::string(name) + "=\"" + attribute.value() + "\" is not true or false");
        return value.value_or(false);
    }

    /// A handler of the owner that `at` names by attribute `name`, taking nothing or a text.
    std::function<void(const std::string&)> TextHandler(pugi::xml_node at, const char* name) {
        const std::string handler = at.attribute(name).value();
        // The handle may no longer lead to a component, and an owner may have no bind table. Both
        // cases end in the "no script above it" message instead of a call through null.
        Component* target = mOwner.Target.Get();
        std::function<void(const EventValue&)> call;
        // MakeHandler answers with the reason for a failure, so an empty string means success and
        // `call` has been filled in.
        const std::string why = target && mOwner.Table ? mOwner.Table->MakeHandler(*target, handler, EventKind::Text, call)
                                                       : "there is no script above it";
        if (!why.empty()) {
            Error(at, std::string(at.name()) == "Event" ? "clip event '" + handler + "' does not bind: " + why
                                                        : "end handler '" + handler + "' does not bind: " + why);
            // An empty function tells the caller that nothing was bound. Callers test for it
            // before storing the handler, since calling an empty std::function throws.
            return nullptr;
        }
        // The lambda holds its own copy of `call`, so it stays usable after this reader is gone.
        // It wraps the plain string in the EventValue that the bound handler takes.
        return [call](const std::string& argument) { call(EventValue(argument)); };
    }

    // Turns the text of `v` into the components that the property uses, or reports it and returns
    // nothing, in which case ReadTrack leaves the key out. A missing `v` arrives here as empty
    // text.
    std::optional<KeyValue> KeyOf(pugi::xml_node key, TrackProperty property) {
        const std::string_view text = key.attribute("v").value();
        if (property == TrackProperty::Color) {
            if (auto colour = ParseColor(text)) return KeyValue{colour->r, colour->g, colour->b, colour->a};
            // ParseColor is tried first, then four numbers, whose x, y, w and h become red, green,
            // blue and alpha. The separator test keeps a lone number from being taken as a colour:
            // "0.5" has no space or comma and is refused, while "1 0 0 0.5" can pass.
            if (auto four = ParseInsets(text); four && text.find_first_of(" ,") != std::string_view::npos)
                return KeyValue{four->x, four->y, four->w, four->h};
            Error(key, "key value '" + std::string(text) + "' is not a colour (#rrggbb[aa] or four numbers)");
            return std::nullopt;
        }
        if (property == TrackProperty::Active) {
            // On and off are stored as 1 and 0, so that an active track uses the same key type as
            // the numeric ones.
            if (auto on = ParseBool(text)) return KeyValue{*on ? 1.0f : 0.0f};
            Error(key, "key value '" + std::string(text) + "' is not true or false");
            return std::nullopt;
        }
        const bool pair = property == TrackProperty::Position || property == TrackProperty::Scale;
        if (pair) {
            // The third component is filled with the neutral value for the property: 1 for scale,
            // 0 for position. For example, "0.8 0.5" becomes 0.8, 0.5, 1 on a scale track and 0.8,
            // 0.5, 0 on a position track.
            if (auto value = ParseVec2(text)) return KeyValue{value->x, value->y, property == TrackProperty::Scale ? 1.0f : 0.0f};
            Error(key, "key value '" + std::string(text) + "' is not one or two numbers");
            return std::nullopt;
        }
        // Rotation and alpha are what is left here, each a single number.
        if (auto value = ParseFloat(text)) return KeyValue{*value};
        Error(key, "key value '" + std::string(text) + "' is not a number");
        return std::nullopt;
    }

    // Reads one <Track> and appends it to `clip`. The property is settled before any key is read
    // because KeyOf needs it to interpret the values; an unknown property drops the whole track,
    // keys unread.
    void ReadTrack(pugi::xml_node xml, AnimationClip& clip) {
        CheckAttributes(xml, {"target", "property"});
        AnimationTrack track;
        track.Path = xml.attribute("target").value();
        // The lookup starts at the element's own node and needs its children to exist already. A
        // track without a target skips the check.
        if (!track.Path.empty() && !mNode.Find(track.Path))
            Error(xml, "track target '" + track.Path + "' is not a node below '" + mNode.Name() + "'");
        const std::string_view propertyName = xml.attribute("property").value();
        auto named = std::find_if(std::begin(Properties), std::end(Properties), [&](const NamedProperty& p) { return p.Name == propertyName; });
        if (named == std::end(Properties)) {
            Error(xml, "property '" + std::string(propertyName) + "' is not position, scale, rotation, alpha, color or active");
            return;
        }
        track.Property = named->Property;
        for (pugi::xml_node keyXml : xml.children()) {
            // Comments and loose text between elements are also children in pugixml, so everything
            // that is not an element is passed over.
            if (keyXml.type() != pugi::node_element) continue;
            if (std::string_view(keyXml.name()) != "Key") {
                Error(keyXml, "a <Track> holds <Key> elements, not <" + std::string(keyXml.name()) + ">");
                continue;
            }
            CheckAttributes(keyXml, {"t", "v", "ease"});
            Keyframe key;
            // A key without `t` counts as time 0. That suits the first key, but a later one
            // following a key at 0.3 is then reported as out of order.
            key.Time = Number(keyXml, "t", 0);
            if (pugi::xml_attribute ease = keyXml.attribute("ease")) {
                if (auto found = EaseByName(ease.value())) key.ToNext = *found;
                else Error(keyXml, "ease '" + std::string(ease.value()) + "' is not an ease (Linear, OutQuad, InOutBack, ...)");
            }
            // Equal times are accepted; only going back is an error. The comparison is with the
            // last key that was kept, so a key with an unreadable value does not take part.
            if (!track.Keys.empty() && key.Time < track.Keys.back().Time) Error(keyXml, "keys must come in time order");
            if (auto value = KeyOf(keyXml, track.Property)) {
                key.Value = *value;
                track.Keys.push_back(key);
            }
        }
        if (track.Keys.empty()) Error(xml, "a <Track> needs at least one <Key>");
        clip.Tracks.push_back(std::move(track));
    }

    /// A clip, and the event handlers it calls by function name.
    ClipRef ReadClip(pugi::xml_node xml, AnimationEvents::Handler& endHandler,
                     std::vector<std::pair<std::string, AnimationEvents::Handler>>& handlers) {
        // The same list serves clips inside an <Animator> and loose ones, as both are read through
        // here.
        CheckAttributes(xml, {"name", "length", "loop", "end", "autoPlay"});
        auto clip = std::make_shared<AnimationClip>();
        clip->Name = xml.attribute("name").value();
        if (clip->Name.empty()) Error(xml, "a <Clip> needs a name");
        clip->Length = Number(xml, "length", 0);
        clip->Loop = Flag(xml, "loop");
        // `endHandler` is left untouched when there is no `end` attribute, so the caller's empty
        // function means that the clip has none.
        if (xml.attribute("end")) endHandler = TextHandler(xml, "end");
        for (pugi::xml_node child : xml.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view kind = child.name();
            if (kind == "Track") {
                ReadTrack(child, *clip);
            } else if (kind == "Event") {
                CheckAttributes(child, {"t", "call", "arg"});
                AnimationEvent event;
                event.Time = Number(child, "t", 0);
                event.Function = child.attribute("call").value();
                event.Argument = child.attribute("arg").value();
                // The function name is copied into `handlers` before the event is moved into the
                // clip on the next line; swapping the two would read a moved-from string. The list
                // may hold the same function more than once if several events call it.
                if (auto handler = TextHandler(child, "call")) handlers.emplace_back(event.Function, std::move(handler));
                clip->Events.push_back(std::move(event));
            } else {
                Error(child, "a <Clip> holds <Track> and <Event>, not <" + std::string(kind) + ">");
            }
        }
        // Comes last, once all tracks and events are in the clip.
        clip->Normalise();
        return clip;
    }

    // Parses one comparison such as "Particle == 2": the operator is found at index 9, the text
    // before it loses its spaces and becomes "Particle", and the rest is parsed as the integer 2.
    // Whether the parameter exists is checked by the caller.
    std::optional<IntCondition> Condition(pugi::xml_node at, std::string_view text) {
        static const std::pair<std::string_view, IntCondition::Compare> tests[] = {
            {"==", IntCondition::Compare::Equal}, {"!=", IntCondition::Compare::NotEqual},
            {">", IntCondition::Compare::Greater}, {"<", IntCondition::Compare::Less}};
        for (const auto& [op, compare] : tests) {
            const size_t at_ = text.find(op);
            if (at_ == std::string_view::npos) continue;
            std::string parameter(text.substr(0, at_));
            std::erase(parameter, ' ');
            auto value = ParseInt(text.substr(at_ + op.size()));
            // Once an operator has been found the others are not tried: a missing name or a bad
            // number goes straight to the error below.
            if (parameter.empty() || !value) break;
            return IntCondition{parameter, compare, *value};
        }
        Error(at, "condition '" + std::string(text) + "' is not 'Parameter == n' (or !=, >, <)");
        return std::nullopt;
    }

    // Works in stages, because later parts refer to earlier ones: first the children in document
    // order, then states for the unplayed clips, then the transitions, then the default state. The
    // node gets its Animator only at the very end, after all checks have passed.
    void ReadAnimator(pugi::xml_node xml) {
        CheckAttributes(xml, {"default", "end"});
        auto controller = std::make_shared<AnimatorController>();
        // Each clip is kept with its end handler until it is known whether the clip becomes a
        // state of its own.
        std::vector<std::pair<ClipRef, AnimationEvents::Handler>> clips;
        std::vector<std::pair<std::string, AnimationEvents::Handler>> handlers;
        std::vector<std::pair<std::string, AnimationEvents::Handler>> stateEnds;
        std::vector<pugi::xml_node> transitions;
        AnimationEvents::Handler animatorEnd;
        if (xml.attribute("end")) animatorEnd = TextHandler(xml, "end");

        for (pugi::xml_node child : xml.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view kind = child.name();
            if (kind == "Clip") {
                AnimationEvents::Handler end;
                ClipRef clip = ReadClip(child, end, handlers);
                // Checked before the clip is added, or it would find itself.
                if (std::any_of(clips.begin(), clips.end(), [&](const auto& held) { return held.first->Name == clip->Name; }))
                    Error(child, "the animator has two clips named '" + clip->Name + "'");
                clips.emplace_back(std::move(clip), std::move(end));
            } else if (kind == "State") {
                CheckAttributes(child, {"name", "clip", "speed", "end"});
                AnimatorState state;
                state.Name = child.attribute("name").value();
                if (state.Name.empty()) Error(child, "a <State> needs a name");
                if (controller->FindState(state.Name)) Error(child, "the animator has two states named '" + state.Name + "'");
                state.Speed = float(Number(child, "speed", 1));
                if (pugi::xml_attribute clipName = child.attribute("clip")) {
                    // Only clips read so far are searched, which is why a <State> has to stand
                    // after the <Clip> it names.
                    auto found = std::find_if(clips.begin(), clips.end(), [&](const auto& held) { return held.first->Name == clipName.value(); });
                    if (found == clips.end()) Error(child, "clip '" + std::string(clipName.value()) + "' is not a clip of this animator (clips come before states)");
                    else state.Clip = found->first;
                }
                if (child.attribute("end"))
                    if (auto end = TextHandler(child, "end")) stateEnds.emplace_back(state.Name, std::move(end));
                controller->States.push_back(std::move(state));
            } else if (kind == "Transition") {
                // Set aside until all states exist, including those made from clips below. A
                // transition may therefore stand anywhere in the section and name states or <Int>
                // parameters declared after it.
                transitions.push_back(child);
            } else if (kind == "Int") {
                CheckAttributes(child, {"name", "value"});
                const std::string name = child.attribute("name").value();
                if (name.empty()) Error(child, "an <Int> needs a name");
                controller->IntParameters.emplace_back(name, int(Number(child, "value", 0)));
            } else {
                Error(child, "an <Animator> holds <Clip>, <State>, <Transition> and <Int>, not <" + std::string(kind) + ">");
            }
        }
        // A clip no state plays is a state of its own name.
        for (const auto& [clip, end] : clips) {
            // Compares the shared pointers, not the names, so a clip counts as played also when
            // its state is called something else.
            const bool played = std::any_of(controller->States.begin(), controller->States.end(),
                                            [&](const AnimatorState& s) { return s.Clip == clip; });
            if (played) continue;
            if (controller->FindState(clip->Name)) continue;
            // The implied state runs at speed 1, the same as a <State> without `speed`, and the
            // clip's end handler is filed under the state's name.
            controller->States.push_back(AnimatorState{clip->Name, clip, 1});
            if (end) stateEnds.emplace_back(clip->Name, end);
        }
        for (pugi::xml_node child : transitions) {
            CheckAttributes(child, {"from", "to", "trigger", "when", "atEnd"});
            AnimatorTransition transition;
            transition.From = child.attribute("from").value();
            transition.To = child.attribute("to").value();
            transition.Trigger = child.attribute("trigger").value();
            transition.AtEnd = Flag(child, "atEnd");
            // `from` may be left out and is then not checked, whereas `to` has to name a state.
            if (!transition.From.empty() && !controller->FindState(transition.From))
                Error(child, "transition from '" + transition.From + "', which is not a state");
            if (!controller->FindState(transition.To)) Error(child, "transition to '" + transition.To + "', which is not a state");
            std::string when = child.attribute("when").value();
            // Splits `when` at its commas. With "A == 1,B > 0" the first comma is at 6, giving "A
            // == 1"; the next piece starts at 7 and, as no comma follows, runs to the size, 12.
            // `start` then becomes 13 and the loop ends. An empty piece between two commas is
            // reported by Condition.
            for (size_t start = 0; start < when.size();) {
                const size_t comma = std::min(when.find(',', start), when.size());
                if (auto condition = Condition(child, std::string_view(when).substr(start, comma - start))) {
                    if (std::none_of(controller->IntParameters.begin(), controller->IntParameters.end(),
                                     [&](const auto& p) { return p.first == condition->Parameter; }))
                        Error(child, "'" + condition->Parameter + "' is not an <Int> of this animator");
                    // All conditions of the list are collected on the one transition.
                    transition.Conditions.push_back(*condition);
                }
                start = comma + 1;
            }
            controller->Transitions.push_back(std::move(transition));
        }
        if (pugi::xml_attribute defaultState = xml.attribute("default")) {
            controller->DefaultState = defaultState.value();
            if (!controller->FindState(controller->DefaultState))
                Error(xml, "default state '" + controller->DefaultState + "' is not a state");
        }
        if (controller->States.empty()) Error(xml, "an <Animator> needs at least one clip or state");
        // A component left by an earlier <Animator> section of the same element is how a second
        // one is noticed.
        if (mNode.GetComponent<Animator>()) {
            Error(xml, "an element has at most one <Animator>");
            return;
        }
        // The count belongs to the whole build, so an error from any earlier element also stops
        // here.
        if (mBuild.Errors > 0) return;  // nothing half-made: the template builds nothing anyway

        Animator& animator = mNode.AddComponent<Animator>();
        for (auto& [function, handler] : handlers) animator.BindEvent(function, std::move(handler));
        // The end callback is installed only if somebody listens. It captures copies of the
        // handlers, since the local lists end with this method.
        if (animatorEnd || !stateEnds.empty())
            animator.OnClipEnd([animatorEnd, stateEnds](const std::string& state) {
                // Handlers of the particular state run first, then the one for the whole animator;
                // both receive the state's name.
                for (const auto& [name, end] : stateEnds)
                    if (name == state) end(state);
                if (animatorEnd) animatorEnd(state);
            });
        // Set last, so event and end handlers are already in place when the animator receives its
        // states.
        animator.SetController(std::move(controller));
    }

    // Reads one <Clip> that stands directly under the element. The first one creates the node's
    // ClipPlayer and later ones join it. End handlers are only gathered here; FinishPlayer
    // installs them together.
    void ReadLooseClip(pugi::xml_node xml) {
        AnimationEvents::Handler end;
        std::vector<std::pair<std::string, AnimationEvents::Handler>> handlers;
        ClipRef clip = ReadClip(xml, end, handlers);
        ClipPlayer* player = mNode.GetComponent<ClipPlayer>();
        if (!player) player = &mNode.AddComponent<ClipPlayer>();
        // Has to run before AddClip, or the clip would be found as its own duplicate.
        if (player->FindClip(clip->Name)) Error(xml, "the element has two clips named '" + clip->Name + "'");
        for (auto& [function, handler] : handlers) player->BindEvent(function, std::move(handler));
        if (end) mEnds.emplace_back(clip->Name, std::move(end));
        if (Flag(xml, "autoPlay")) player->SetDefaultClip(clip->Name);
        // Hands over the clip reference, so it must stay the last step: the lines above still read
        // the clip's name.
        player->AddClip(std::move(clip));
    }

    /// The clip players' end handlers, by clip name, once every clip is read.
    void FinishPlayer() {
        ClipPlayer* player = mNode.GetComponent<ClipPlayer>();
        if (!player || mEnds.empty()) return;
        // One callback serves all clips of the player and picks the handlers by clip name. The
        // list is moved into it, which leaves `mEnds` empty, so this is meant to run once, after
        // the last section.
        player->OnClipEnd([ends = std::move(mEnds)](const std::string& clip) {
            for (const auto& [name, end] : ends)
                if (name == clip) end(clip);
        });
    }

private:
    TemplateBuild& mBuild;
    const TemplateDocument& mDoc;
    const BindOwner& mOwner;
    Node& mNode;
    // Filled by ReadLooseClip across several sections and emptied by FinishPlayer.
    std::vector<std::pair<std::string, AnimationEvents::Handler>> mEnds;
};

}  // namespace

// A single reader handles all sections of the element, so that end handlers from separate <Clip>
// sections collect in one list.
void BuildAnimations(TemplateBuild& build, const TemplateDocument& doc, const std::vector<pugi::xml_node>& sections,
                     const BindOwner& owner, Node& node) {
    ClipReader reader(build, doc, owner, node);
    for (pugi::xml_node section : sections) {
        // Any section not named Animator is read as a clip, so the caller must pass only these two
        // kinds.
        if (std::string_view(section.name()) == AnimatorElement) reader.ReadAnimator(section);
        else reader.ReadLooseClip(section);
    }
    reader.FinishPlayer();
}

}  // namespace eng
