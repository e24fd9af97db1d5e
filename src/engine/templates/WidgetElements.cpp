// The core widgets' elements. Image, Button, Toggle, Slider and Input share the picture
// attributes, since each of those draws its own face with an image:
//
//     sprite="Common/btn_blue"  plain="true"  color="#f2d48a"  fill="left" fillAmount="0.6"
//     nativeSize="true"  grey="true"  raycast="false"
//
// A control names the parts it drives by a path below it (toggle looks, a slider's fill and
// handle, a field's labels); without the attribute it takes the child of the conventional name
// when there is one.

#include "engine/templates/AttributeValues.h"
#include "engine/templates/ElementRegistry.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/DragEvents.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextInput.h"

namespace eng {

namespace {

// Goes into the Dimmer's attribute list as its color entry.
constexpr std::string_view DimmerColour = "#0a08208c";

// Wants exactly one slash with something on both sides: "Common/btn_blue" passes, while
// "btn_blue", "/btn_blue", "Common/" and "Common/blue/btn" do not.
bool ValidSpritePath(std::string_view path) {
    const size_t slash = path.find('/');
    return slash != std::string_view::npos && slash > 0 && slash + 1 < path.size() && path.find('/', slash + 1) == std::string_view::npos;
}

/// The picture attributes, on an image that already sits on the element's node.
void ReadPicture(ElementContext& context, Image& image) {
    // Reading goes on after a fault, so one pass can report several. When both sprite and plain
    // are given, the sprite branch is the one taken.
    auto sprite = context.Text("sprite");
    const bool plain = context.Bool("plain", false);
    if (sprite && plain) context.Error("an image shows a sprite or is plain, not both");
    if (sprite) {
        if (ValidSpritePath(*sprite)) image.SetSprite(std::string_view(*sprite));
        else context.Error("sprite '" + *sprite + "' is not Atlas/name");
    } else if (plain) {
        image.SetPlain();
    }
    // The image's present colour is the fallback, so an element without the attribute keeps it.
    image.SetColor(context.Colour("color", image.GetColor()));
    // The value none is accepted and leaves the fill as it is; only an unknown word is a fault.
    if (auto fill = context.Text("fill")) {
        if (*fill == "left") image.SetFill(FillOrigin::Left);
        else if (*fill == "right") image.SetFill(FillOrigin::Right);
        else if (*fill != "none") context.Error("fill '" + *fill + "' is not none, left or right");
    }
    if (context.Has("fillAmount")) {
        const float amount = context.Float("fillAmount", 1);
        if (amount < 0 || amount > 1) context.Error("fillAmount must lie between 0 and 1");
        image.SetFillAmount(amount);
    }
    image.SetGreyed(context.Bool("grey", false));
    image.SetRaycastTarget(context.Bool("raycast", true));
    // Comes after the sprite has been set, so that the size is asked for with the sprite in place.
    if (context.Bool("nativeSize", false)) image.SetNativeSize();
}

Image& AddPicture(ElementContext& context) {
    Image& image = context.GetNode().AddComponent<Image>();
    ReadPicture(context, image);
    return image;
}

/// What every control reads: whether it is interactable and the tints of its states.
void ReadControl(ElementContext& context, Selectable& control, Graphic& face) {
    // The face is the image that AddPicture put on the same node, which is why the picture is
    // added before the control is read.
    control.SetTargetGraphic(&face);
    control.SetInteractable(context.Bool("interactable", true));
    // This is a reference into the control, so the assignments below change its own looks. A tint
    // that is not given keeps the control's default.
    Selectable::Looks& looks = control.StateLooks();
    looks.Pressed = context.Colour("pressedTint", looks.Pressed);
    looks.Disabled = context.Colour("disabledTint", looks.Disabled);
}

// Returns null in two cases: no part was found, or the part lacks the component. Only the second
// is reported here, as in "fillPart 'Bar' has no image", where what supplies the last word.
// Callers must therefore handle null.
template <class T>
T* PartWith(ElementContext& context, std::string_view name, std::string_view conventional, const char* what) {
    Node* part = context.Part(name, conventional);
    if (!part) return nullptr;
    T* component = part->GetComponent<T>();
    if (!component) context.Error(std::string(name) + " '" + part->Name() + "' has no " + what);
    return component;
}

std::optional<std::pair<HAlign, VAlign>> TextAlignment(std::string_view text) {
    auto place = ParseAlignment(text);
    if (!place) return std::nullopt;
    // Sorts a position between 0 and 1 into three bands on each axis, with y growing upwards. A
    // place of (0, 1) gives Left and Top, (0.5, 0.5) gives Center and Middle, and exactly 0.25 or
    // 0.75 still counts as the middle band.
    const HAlign horizontal = place->x < 0.25f ? HAlign::Left : place->x > 0.75f ? HAlign::Right : HAlign::Center;
    const VAlign vertical = place->y > 0.75f ? VAlign::Top : place->y < 0.25f ? VAlign::Bottom : VAlign::Middle;
    return std::pair{horizontal, vertical};
}

void BuildText(ElementContext& context) {
    Text& text = context.GetNode().AddComponent<Text>();
    auto literal = context.Text("text");
    // When both attributes are present the fault is reported and the language text is used.
    if (context.Has("language")) {
        if (literal) context.Error("a text has text= or language=, not both");
        const int id = context.Int("language", 0);
        text.SetText(context.ResolveText(id));
    } else if (literal) {
        text.SetText(*literal);
    }
    const float size = context.Float("fontSize", text.FontSize());
    if (size <= 0) context.Error("fontSize must be above 0");
    text.SetFontSize(size);
    // The minimum is capped at the font size, so shrinking never has a lower bound above its
    // start. With fontSize 10 and a minimum of 12, the minimum becomes 10.
    text.SetMinFontSize(std::min(size, context.Float("minFontSize", text.MinFontSize())));
    text.SetColor(context.Colour("color", text.GetColor()));
    if (auto align = context.Text("align")) {
        if (auto both = TextAlignment(*align)) text.SetAlignment(both->first, both->second);
        else context.Error("align '" + *align + "' is not one of center, left, top-left, bottom-right, ...");
    }
    text.SetWrap(context.Bool("wrap", text.Wrap()));
    text.SetShrinkToFit(context.Bool("shrink", text.ShrinkToFit()));
    if (context.Has("lineSpacing")) text.SetLineSpacing(context.Float("lineSpacing", 1));
    // Either attribute is enough to switch the outline on; the other then falls back to opaque
    // black or a width of 2.
    if (context.Has("outlineColor") || context.Has("outlineWidth"))
        text.SetOutline(context.Colour("outlineColor", {0, 0, 0, 1}), context.Float("outlineWidth", 2));
    // Off unless asked for, unlike the pictures, so a label does not take the pointer from the
    // control it lies on.
    text.SetRaycastTarget(context.Bool("raycast", false));
}

/// A tap on an element that is otherwise no control (a dimmer that closes its window).
void AddTap(ElementContext& context) {
    // The Button is added only when the template names a click handler; without one the node gets
    // no control at all.
    if (auto tap = context.Handler("click")) context.GetNode().AddComponent<Button>().AddClickListener(std::move(tap));
}

}  // namespace

// The caller's create adds the button, so a kind of button with its own class can share these
// attributes. It must leave a component that GetComponent<Button> finds, because the last function
// dereferences that result unchecked. create is copied into the lambda, which is called long after
// this function has returned.
ElementKind ButtonElement(std::function<Button&(Node&)> create) {
    return ElementKind{[create](ElementContext& context) {
                           Image& face = AddPicture(context);
                           Button& button = create(context.GetNode());
                           ReadControl(context, button, face);
                           if (auto sound = context.Text("sound")) button.SetSoundName(*sound);
                           if (auto sprite = context.Text("pressedSprite")) {
                               if (ValidSpritePath(*sprite)) button.SetPressedSprite(SpriteRef::Parse(*sprite));
                               else context.Error("pressedSprite '" + *sprite + "' is not Atlas/name");
                           }
                           if (auto click = context.Handler("click")) button.AddClickListener(std::move(click));
                           button.SetAnswersBack(context.Bool("back", false));
                       },
                       {},
                       [](ElementContext& context) {
                           // A lowered face shown only while pressed, hidden until then.
                           if (Node* pressed = context.Part("pressedPart", "Pressed")) {
                               pressed->SetActive(false);
                               context.GetNode().GetComponent<Button>()->SetPressedOverlay(pressed);
                           }
                       }};
}

// A kind given as a bare lambda has only a build step. An ElementKind adds a list of attribute
// values and a last function that looks up parts below the element, which therefore needs the
// element's children to exist. That function relies on the component its build step added.
void RegisterWidgetElements(ElementRegistry& registry) {
    registry.Add("Image", [](ElementContext& context) { AddPicture(context); });

    // An invisible rectangle that catches the pointer.
    registry.Add("Hit", [](ElementContext& context) {
        // The image gets no sprite and no SetPlain, which is what keeps it unseen. No picture
        // attributes are read, so color or raycast has no effect on this element here.
        context.GetNode().AddComponent<Image>();
        AddTap(context);
    });

    registry.Add("Text", BuildText);

    registry.Add("Button", ButtonElement([](Node& node) -> Button& { return node.AddComponent<Button>(); }));

    registry.Add("Toggle", ElementKind{[](ElementContext& context) {
                                           Image& face = AddPicture(context);
                                           Toggle& toggle = context.GetNode().AddComponent<Toggle>();
                                           ReadControl(context, toggle, face);
                                           // The starting state is set before the change listener
                                           // is added, so setting up the toggle does not reach the
                                           // template's handler.
                                           toggle.SetIsOn(context.Bool("on", false), false);
                                           if (auto change = context.Handler<bool>("change")) toggle.AddChangeListener(std::move(change));
                                       },
                                       {},
                                       [](ElementContext& context) {
                                           Node* on = context.Part("onPart", "On");
                                           Node* off = context.Part("offPart", "Off");
                                           // Either look may be null, when the template has no
                                           // such part.
                                           context.GetNode().GetComponent<Toggle>()->SetLooks(on, off);
                                       }});

    registry.Add("Slider", ElementKind{[](ElementContext& context) {
                                           Image& face = AddPicture(context);
                                           Slider& slider = context.GetNode().AddComponent<Slider>();
                                           ReadControl(context, slider, face);
                                           // Without attributes the range is 0 to 1, and a missing
                                           // value starts at min.
                                           const float min = context.Float("min", 0), max = context.Float("max", 1);
                                           if (min > max) context.Error("min is above max");
                                           slider.SetRange(min, max);
                                           const float value = context.Float("value", min);
                                           // Orders the bounds first, so a reversed range is not
                                           // reported a second time as a bad value. With min 5,
                                           // max 2 and no value, the value is 5, which lies within
                                           // 2 to 5, and only "min is above max" is reported.
                                           if (value < std::min(min, max) || value > std::max(min, max))
                                               context.Error("value lies outside min to max");
                                           // Follows SetRange, so the value is set against the
                                           // template's range and not the slider's own default.
                                           // The listener comes last, as for the toggle.
                                           slider.SetValue(value, false);
                                           if (auto change = context.Handler<float>("change")) slider.AddChangeListener(std::move(change));
                                       },
                                       {},
                                       [](ElementContext& context) {
                                           Slider& slider = *context.GetNode().GetComponent<Slider>();
                                           // The fill must carry an Image, while the handle may be
                                           // any node. A slider with neither part is left as it
                                           // was built.
                                           if (Image* fill = PartWith<Image>(context, "fillPart", "Fill", "image")) slider.SetFill(fill);
                                           if (Node* handle = context.Part("handlePart", "Handle")) slider.SetHandle(handle);
                                       }});

    registry.Add("Input", ElementKind{[](ElementContext& context) {
                                          Image& face = AddPicture(context);
                                          TextInput& input = context.GetNode().AddComponent<TextInput>();
                                          ReadControl(context, input, face);
                                          const int maxLength = context.Int("maxLength", int(TextInput::DefaultMaxLength));
                                          if (maxLength < 1) context.Error("maxLength must be at least 1");
                                          // Raises the number to 1 before the conversion, because
                                          // a negative one would turn into a huge size_t. A
                                          // maxLength of -1 is reported and then becomes 1.
                                          input.SetMaxLength(size_t(std::max(maxLength, 1)));
                                          // The wrapper holds its own copy of the handler, so it
                                          // stays valid after this build step ends.
                                          if (auto submit = context.Handler<std::string>("submit"))
                                              input.SetSubmitListener([submit](const std::string& text) { submit(text); });
                                      },
                                      {},
                                      [](ElementContext& context) {
                                          // Both labels must be Text components. Either may be
                                          // null, and SetLabels is called all the same.
                                          Text* value = PartWith<Text>(context, "valuePart", "Value", "text");
                                          Text* placeholder = PartWith<Text>(context, "placeholderPart", "Placeholder", "text");
                                          context.GetNode().GetComponent<TextInput>()->SetLabels(value, placeholder);
                                      }});

    // An invisible target that reports drags in world units (a hand card) and taps.
    registry.Add("Drag", [](ElementContext& context) {
        context.GetNode().AddComponent<Image>();
        DragEvents& drag = context.GetNode().AddComponent<DragEvents>();
        // Adapts a handler that wants only the world position to the listener type, which gets the
        // whole drag point. An empty handler stays empty: wrapped, it would look set and throw
        // std::bad_function_call when called.
        auto world = [](std::function<void(Vec2)> handler) -> std::function<void(const DragPoint&)> {
            if (!handler) return nullptr;
            return [handler](const DragPoint& point) { handler(point.World); };
        };
        drag.Began = world(context.Handler<Vec2>("begin"));
        drag.Dragged = world(context.Handler<Vec2>("drag"));
        drag.Ended = world(context.Handler<Vec2>("end"));
        // The same care as in world: Tapped is assigned only when there is a handler. The tap
        // handler takes no position, so the point is dropped.
        if (auto tap = context.Handler("tap")) drag.Tapped = [tap](const DragPoint&) { tap(); };
    });

    // A full-screen shade under a pop-up that swallows the taps meant for what lies beneath.
    registry.Add("Dimmer", ElementKind{[](ElementContext& context) {
                                           Image& shade = context.GetNode().AddComponent<Image>();
                                           // Unlike Hit, this image is made plain so that it is
                                           // drawn as a flat colour. The attribute list below
                                           // supplies that colour and the stretch anchor.
                                           shade.SetPlain();
                                           shade.SetColor(context.Colour("color", {}));
                                           // Without a click handler there is no Button here, and
                                           // the shade's image alone lies in the way of the taps.
                                           AddTap(context);
                                       },
                                       {{"anchor", "stretch"}, {"color", std::string(DimmerColour)}},
                                       {}});
}

}  // namespace eng
