/*
 * Opens an SDL window with an OpenGL 3.3 core context and connects it to the engine's input,
 * sound, gamepads and drawing. After open succeeds, beginFrame drains the event queue into Input
 * and SeatControls, render draws the 3D scene with the UI over it, and endFrame lets the texture
 * and text caches finish the frame. Touch and mouse positions are converted to drawable pixels
 * with the origin at the bottom left. The GL resources belong to the one context, so they are set
 * up after it becomes current and released before it is deleted. Missing sound, gamepads or UI are
 * logged and the window still opens.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/window/AudioDevice.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/SeatControls.h"
#include "platform/window/TextureCache.h"
#include "platform/window/UiPainter.h"

namespace pg {

namespace {

// Physical key positions (scancodes), so the seats' keys sit where the table says on any layout.
Key keyForScancode(SDL_Scancode sc) {
  // The four range checks rely on Key listing its letters, digits, keypad digits and function keys
  // in the same unbroken order as SDL: D is three past A in both. The zeros come after the nines
  // in SDL, so they are handled in the switch.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_KP_0: return Key::Keypad0;
    case SDL_SCANCODE_KP_PERIOD: return Key::KeypadPeriod;
    case SDL_SCANCODE_KP_DIVIDE: return Key::KeypadDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return Key::KeypadMultiply;
    case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
    case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Back;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    // Key::None makes the event handler drop the key without telling Input.
    default: return Key::None;
  }
}

// A fraction of full stick travel; shorter deflections count as no movement.
constexpr float kStickDeadZone = 0.2f;

// An opened controller and the seat it plays. The list of pads owns the handle, which is closed
// when the pad is unplugged or the window is destroyed. Seats count from 1, so 0 means none.
struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID instance = -1;
  int seat = 0;
};

}  // namespace

// Everything behind the window. The scene renderer and the painter call back into it through
// captured references, which hold because Impl lives on the heap and does not move with its owner.
struct Window::Impl {
  explicit Impl(Engine& e) : engine(e) {}
  // Held by reference, so the engine has to outlive the window.
  Engine& engine;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInit = false;
  bool present = true;
  // Remembers that the pause was announced, so that pause and resume reach the components in
  // pairs.
  bool minimized = false;
  // Size of the drawable in pixels, which can exceed the window's size in points on a high-density
  // display.
  int width = 0, height = 0;
  SceneRenderer scene;
  TextureCache textures;
  UiPainter ui;
  bool uiReady = false;
  AudioDevice audio;
  std::shared_ptr<AudioMixer> mixer;
  bool padsInit = false;
  std::vector<Pad> pads;
  // Window-owned so the device's rumble hook can tell when the window is gone.
  std::shared_ptr<std::vector<Pad>*> rumbleTarget = std::make_shared<std::vector<Pad>*>(&pads);
  // Maps SDL's finger ids to the small touch numbers given to Input. An entry lives from finger
  // down to finger up, or until focus is lost.
  std::map<SDL_FingerID, int> fingers;
  bool mouseHeld = false;
  int keepAwake = -1;  // as last applied: -1 not yet
  std::string screenshotPath;
  bool screenshotOk = false;
  std::string screenshotError;

  // Runs on size events and again before each draw, so the renderer and Screen work with the same
  // current size.
  void updateSize() {
    if (!window) return;
    SDL_GL_GetDrawableSize(window, &width, &height);
    Screen::install(engine).setSize(width, height);
  }

  // On failure both handles are null again, which lets open call it a second time with other
  // settings.
  bool createWindow(const WindowOptions& o, int samples, std::string& error) {
    // The attributes must be set before the window is created, because they decide which pixel
    // format it gets.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Set even for zero samples: SDL keeps attributes between calls, so a second try would
    // otherwise inherit the multisampling of the first.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                              std::max(1, o.height), flags);
    if (!window) {
      error = std::string("creating the window failed: ") + SDL_GetError();
      return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
      // The message is taken before the window is destroyed, since further SDL calls may replace
      // it.
      error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
      SDL_DestroyWindow(window);
      window = nullptr;
      return false;
    }
    return true;
  }

  // Recognises known software rasterizers by parts of the renderer's name. It needs a current
  // context; without a name it answers false.
  bool softwareRenderer() const {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = r ? r : "";
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("Software") != std::string::npos || name.find("swrast") != std::string::npos;
  }

  void destroyWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
  }

  // Reads the finished picture from the back buffer, so it has to run after the drawing and before
  // the swap, when that buffer's content becomes undefined.
  void capture() {
    // The request is used up before anything can fail, so a failed screenshot is not tried again
    // on the next frame.
    std::string path = std::move(screenshotPath);
    screenshotPath.clear();
    screenshotOk = false;
    screenshotError.clear();
    if (width <= 0 || height <= 0) {
      screenshotError = "the window has no size";
      return;
    }
    std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4);
    // Keeps the rows tightly packed as the buffer expects. With an alignment of 8, a row of 3
    // pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom to top; PNG rows top to bottom. The picture is opaque.
    std::vector<unsigned char> rows(px.size());
    size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
      // Takes the source row from the other end: in a picture 3 rows high, output row 0 comes from
      // GL row 2.
      const unsigned char* src = px.data() + static_cast<size_t>(height - 1 - y) * stride;
      unsigned char* dst = rows.data() + static_cast<size_t>(y) * stride;
      for (size_t i = 0; i < stride; i += 4) {
        dst[i] = src[i];
        dst[i + 1] = src[i + 1];
        dst[i + 2] = src[i + 2];
        dst[i + 3] = 255;
      }
    }
    // The surface only points at the rows and does not own them, so the vector has to live until
    // the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), width, height, 32, static_cast<int>(stride),
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
      screenshotError = std::string("no surface for the screenshot: ") + SDL_GetError();
      return;
    }
    if (IMG_SavePNG(s, path.c_str()) != 0) {
      screenshotError = "writing '" + path + "' failed: " + IMG_GetError();
    } else {
      screenshotOk = true;
    }
    SDL_FreeSurface(s);
    if (!screenshotOk) logLine("screenshot: ", screenshotError);
  }

  void applicationPause(bool paused) {
    Scene* s = engine.activeScene();
    if (!s) return;
    // The components are gathered before any is called, because a callback may create or destroy
    // objects and so change the lists being walked.
    std::vector<Ref<Component>> all;
    for (auto& o : s->objects())
      if (!o->isDestroyed() && o->activeInHierarchy())
        for (auto& c : o->components()) all.emplace_back(c.get());
    // Each reference is looked at again just before its call, so a component that an earlier
    // callback removed or disabled is passed over.
    for (auto& r : all)
      if (Component* c = r.get(); c && c->enabled())
        safeCall("onApplicationPause", c, [&] { c->onApplicationPause(paused); });
  }

  // Window points to drawable pixels, origin bottom-left.
  Vec2 fromWindow(int x, int y) const {
    // Sizes of at least 1 keep the divisions valid. With an 800 by 600 window on a 1600 by 1200
    // drawable, a click at (100, 50) becomes (200, 1100).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx = static_cast<float>(width) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(height) / static_cast<float>(std::max(1, wh));
    return {static_cast<float>(x) * sx, static_cast<float>(height) - static_cast<float>(y) * sy};
  }
  // SDL gives finger positions as fractions of the window, counted from the top left. On an 800 by
  // 600 drawable, (0.25, 0.25) becomes (200, 450).
  Vec2 fromTouch(float x, float y) const {
    return {x * static_cast<float>(width), (1.0f - y) * static_cast<float>(height)};
  }
  // Returns the number a finger already has or gives it a new one. Numbers of lifted fingers are
  // used again: if the first and third above the mouse's are taken, the next finger gets the
  // second.
  int fingerId(SDL_FingerID f) {
    if (auto it = fingers.find(f); it != fingers.end()) return it->second;
    // The smallest free number above the mouse's.
    int id = kMouseTouchId + 1;
    for (bool taken = true; taken; ++id) {
      taken = false;
      for (auto& [k, v] : fingers) taken = taken || v == id;
      if (!taken) break;
    }
    fingers[f] = id;
    return id;
  }

  void addPad(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are left out, since the buttons and axes
    // read later depend on it.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    SDL_JoystickID inst = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // A device can be announced more than once. SDL counts the opens of a controller, so closing
    // here gives back just the extra one and the pad keeps working.
    for (auto& p : pads)
      if (p.instance == inst) {
        SDL_GameControllerClose(c);
        return;
      }
    // The lowest seat no pad holds.
    int seat = 0;
    for (int s = 1; s <= kSeatCount && !seat; ++s)
      if (std::none_of(pads.begin(), pads.end(), [&](const Pad& p) { return p.seat == s; })) seat = s;
    if (!seat) {
      SDL_GameControllerClose(c);
      logLine("gamepad '", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?", "' ignored: every seat has one");
      return;
    }
    const char* name = SDL_GameControllerName(c);
    pads.push_back({c, inst, seat});
    logLine("gamepad '", name ? name : "unnamed", "' plays seat ", seat);
  }

  // Takes the instance id, which stays with a pad while it is connected, unlike the device index
  // used for adding.
  void removePad(SDL_JoystickID inst) {
    for (auto it = pads.begin(); it != pads.end(); ++it)
      if (it->instance == inst) {
        // A blank state replaces the last reading, so the seat does not keep moving with the stick
        // as it was when the pad was unplugged.
        SeatControls::of(engine).setGamepad(it->seat, {});
        SDL_GameControllerClose(it->controller);
        pads.erase(it);
        return;
      }
  }

  // Polls each pad once per frame, after the events have been handled, and sends its seat a
  // complete state rather than changes.
  void readPads() {
    auto& seats = SeatControls::of(engine);
    for (const Pad& p : pads) {
      auto axis = [&](SDL_GameControllerAxis a) {
        // The raw axis reaches from -32768 to 32767, so the lowest value would land just below -1
        // without the clamp.
        return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(p.controller, a)) / 32767.0f, -1.0f, 1.0f);
      };
      auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(p.controller, b) != 0; };
      // Stick y runs down on the pad, up on the screen.
      Vec2 v{axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
      // Opposite directions cancel out: left and right held together give 0.
      Vec2 dpad{(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.0f : 0.0f) - (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.0f : 0.0f),
                (button(SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.0f : 0.0f) - (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? 1.0f : 0.0f)};
      // The test uses the length of the whole vector, so the dead zone is round. Values beyond it
      // are not rescaled: 0.25 stays 0.25.
      if (glm::length(v) < kStickDeadZone) v = {0, 0};
      // The direction pad replaces the stick when it asks for more; the two are never added.
      if (glm::length(dpad) > glm::length(v)) v = dpad;
      // Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes about (0.71, 0.71).
      if (float len = glm::length(v); len > 1) v /= len;
      GamepadState st;
      st.connected = true;
      st.stick = v;
      // The four face buttons and the right trigger, once pulled past half, all act as the seat's
      // single button.
      st.button = button(SDL_CONTROLLER_BUTTON_A) || button(SDL_CONTROLLER_BUTTON_B) || button(SDL_CONTROLLER_BUTTON_X) ||
                  button(SDL_CONTROLLER_BUTTON_Y) || axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
      seats.setGamepad(p.seat, st);
    }
  }

  // Passes one SDL event on to the engine. It keeps the state of held mouse and fingers itself, so
  // that Input gets moves and releases just for touches it was told about.
  void handle(const SDL_Event& e) {
    Input& input = Input::of(engine);
    switch (e.type) {
      case SDL_QUIT:
        engine.quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Releases that happen while another window has the focus may never arrive here. Letting
          // go of everything prevents stuck keys, and clearing the two records makes later
          // releases of those touches count for nothing.
          input.releaseAll();
          fingers.clear();
          mouseHeld = false;
        }
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized) {
          minimized = true;
          applicationPause(true);
        }
        // Restored and shown can both follow one minimize; the flag lets the first of them resume
        // and the other do nothing.
        if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) && minimized) {
          minimized = false;
          applicationPause(false);
        }
        break;
      case SDL_KEYDOWN:
        // The system's key repeat is dropped, so holding a key counts as one press.
        if (!e.key.repeat)
          if (Key k = keyForScancode(e.key.keysym.scancode); k != Key::None) input.pressKey(k);
        break;
      case SDL_KEYUP:
        if (Key k = keyForScancode(e.key.keysym.scancode); k != Key::None) input.releaseKey(k);
        break;
      case SDL_TEXTINPUT:
        // Typed text comes as its own event, already shaped by the keyboard layout, apart from the
        // key positions above.
        input.typeText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes up from touches are skipped, as the finger events below
        // already report them. The held flag allows one mouse touch at a time.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !mouseHeld) {
          mouseHeld = true;
          input.touchDown(kMouseTouchId, fromWindow(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && mouseHeld) input.touchMove(kMouseTouchId, fromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseHeld) {
          mouseHeld = false;
          input.touchUp(kMouseTouchId, fromWindow(e.button.x, e.button.y));
        }
        break;
      case SDL_FINGERDOWN:
        input.touchDown(fingerId(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        // The lookup comes first because the index operator would add an unknown finger with
        // number 0.
        if (fingers.count(e.tfinger.fingerId)) input.touchMove(fingers[e.tfinger.fingerId], fromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
          input.touchUp(it->second, fromTouch(e.tfinger.x, e.tfinger.y));
          fingers.erase(it);
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added pad this field is a device index; for a removed one it is the instance id.
        // The two calls are not interchangeable.
        addPad(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        removePad(e.cdevice.which);
        break;
      default:
        break;
    }
  }

  void applyKeepAwake() {
    Device* d = engine.findService<Device>();
    if (!d) return;
    int want = d->keepScreenAwake() ? 1 : 0;
    // The stored value starts at -1, which equals neither wish, so the first call reaches SDL.
    // After that SDL is called just when the wish changes.
    if (want == keepAwake) return;
    keepAwake = want;
    if (want)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }

  // The order matters: the size is current before drawing, the UI goes over the scene, the
  // screenshot sees both, and the swap comes last.
  void draw(Scene& s) {
    if (!window) return;
    updateSize();
    scene.drawScene(s, width, height);
    if (uiReady) ui.draw(s, width, height, engine.time().unscaledTime());
    if (!screenshotPath.empty()) capture();
    if (present) SDL_GL_SwapWindow(window);
  }
};

Window::Window(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

Window::~Window() {
  // The rumble target is cleared before the controllers are closed, because the device may keep
  // its hook after the window is gone and would otherwise use closed handles.
  Impl& m = *impl_;
  *m.rumbleTarget = nullptr;
  m.audio.close();
  for (auto& p : m.pads) SDL_GameControllerClose(p.controller);
  m.pads.clear();
  if (m.padsInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (m.context) {
    // The shutdowns below delete GL objects, which needs their context to be current. The context
    // itself goes after them.
    SDL_GL_MakeCurrent(m.window, m.context);
    m.ui.shutdown();
    m.textures.shutdown();
    m.scene.shutdown();
    SDL_GL_DeleteContext(m.context);
  }
  if (m.window) SDL_DestroyWindow(m.window);
  // The video system stays up: ending it closes the display connection and
  // unloads the GL driver's libraries while their allocations are still live
  // (leak checkers then report the driver's memory). It goes with the process.
}

// Returns an empty string when a window can be tried, otherwise the reason it cannot.
std::string Window::displayProblem() {
  // A driver asked for by name (offscreen drawing for screenshots) needs no display.
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return {};
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // One of the two variables is enough, and a variable set to nothing counts as missing.
  if ((!x || !*x) && (!w || !*w)) return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  return {};
}

// Does nothing and succeeds when the window is already open. Failures up to the scene renderer's
// start end the attempt with an error; what comes later is optional and merely logged.
bool Window::open(const WindowOptions& o, std::string& error) {
  Impl& m = *impl_;
  if (m.window) return true;
  if (std::string p = displayProblem(); !p.empty()) {
    error = p;
    return false;
  }
  // A mouse is one touch and a touch screen gives touches: neither imitates the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("the video system did not start: ") + SDL_GetError();
    return false;
  }
  m.videoInit = true;
  // When no display answers, SDL falls back to drawing off screen: nobody would
  // see the game. That is only wanted when asked for by name (SDL_VIDEODRIVER).
  if (const char* driver = SDL_GetCurrentVideoDriver()) {
    std::string d = driver;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((d == "offscreen" || d == "dummy") && !(asked && d == asked)) {
      const char* x = std::getenv("DISPLAY");
      error = std::string("no display: the display ") + (x && *x ? std::string("'") + x + "'" : std::string("given")) +
              " could not be opened";
      return false;
    }
  }
  // A negative setting leaves the choice to the window and starts with 4 samples; zero or more is
  // taken as given.
  int samples = o.multisample < 0 ? 4 : o.multisample;
  if (!m.createWindow(o, samples, error)) {
    if (samples <= 0) return false;
    // If the plain window fails too, the caller sees the first error, which belongs to the
    // settings that were asked for.
    std::string first = error;
    error.clear();
    samples = 0;
    if (!m.createWindow(o, 0, error)) {
      error = first;
      return false;
    }
  }
  SDL_GL_MakeCurrent(m.window, m.context);
  // Multisampling is costly on a software renderer, so it is given up there unless a sample count
  // was set outright. The count is fixed when the window is created, so a new window is needed.
  if (o.multisample < 0 && samples > 0 && m.softwareRenderer()) {
    m.destroyWindow();
    samples = 0;
    if (!m.createWindow(o, 0, error)) return false;
    SDL_GL_MakeCurrent(m.window, m.context);
  }
  // The app loop paces frames to the target frame rate itself.
  SDL_GL_SetSwapInterval(0);
  // The version is packed as ten times major plus minor: 3.3 is 33, and 21 would be reported as
  // 2.1.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    m.destroyWindow();
    return false;
  }
  if (!m.scene.init(error)) {
    // What was already created is released while the context still exists, before the window goes.
    m.scene.shutdown();
    m.destroyWindow();
    return false;
  }
  // The services the window feeds exist before the first frame: the engine's
  // frame loop must not gain services while it walks them.
  Screen::install(m.engine);
  Input::of(m.engine);
  SeatControls::of(m.engine);
  m.engine.service<Device>();
  m.scene.setTextureLookup([&m](const std::shared_ptr<Texture2D>& t) { return m.textures.lookup(t); });
  std::string uiError;
  m.uiReady = m.ui.init(m.textures, uiError);
  if (!m.uiReady) logLine("the UI will not be drawn: ", uiError);
  // The 3D renderer asks for the text quads while it draws, so world texts become part of the
  // scene instead of the UI laid over it.
  m.scene.setWorldQuadSource([&m](Scene& s, const Camera& c, std::vector<SceneRenderer::WorldQuad>& out) {
    if (m.uiReady) m.ui.worldTexts(s, c, out);
  });

  if (o.audio) {
    // The device and the audio system share this mixer. It is registered after the device has
    // opened, so a failed start leaves no output behind.
    auto mixer = std::make_shared<AudioMixer>();
    std::string audioError;
    if (m.audio.open(mixer, audioError)) {
      m.mixer = mixer;
      AudioSystem::of(m.engine).addOutput(mixer);
    } else {
      logLine("playing without sound: ", audioError);
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    m.padsInit = true;
    // Pads already plugged in arrive as device-added events.
    std::weak_ptr<std::vector<Pad>*> target = m.rumbleTarget;
    // The hook can outlive the window, so it holds the target weakly and checks it twice: for the
    // shared pointer being gone and for the list pointer having been cleared.
    m.engine.service<Device>().setRumbleHook([target](int ms) {
      auto t = target.lock();
      if (!t || !*t) return;
      for (const Pad& p : **t) SDL_GameControllerRumble(p.controller, 0xA000, 0xA000, static_cast<Uint32>(ms));
    });
  } else {
    logLine("no gamepads: ", SDL_GetError());
  }
  if (samples > 0) glEnable(GL_MULTISAMPLE);
  // Gives Screen its real size before the first frame is drawn.
  m.updateSize();
  logLine("window ", m.width, "x", m.height, " on ", rendererName(), samples > 0 ? " with multisampling" : "");
  return true;
}

bool Window::isOpen() const { return impl_->window != nullptr; }
int Window::drawableWidth() const { return impl_->width; }
int Window::drawableHeight() const { return impl_->height; }

// Stores the path and returns at once; the next draw takes the picture. A second request before
// that draw replaces the first.
void Window::requestScreenshot(std::string path) { impl_->screenshotPath = std::move(path); }
bool Window::screenshotPending() const { return !impl_->screenshotPath.empty(); }
// Tells about the last capture carried out, so wait until no screenshot is pending before reading
// it or the error.
bool Window::lastScreenshotOk() const { return impl_->screenshotOk; }
const std::string& Window::lastScreenshotError() const { return impl_->screenshotError; }
void Window::setPresent(bool present) { impl_->present = present; }
void Window::drawNow(Scene& scene) { impl_->draw(scene); }

Window::DrawStats Window::lastDrawStats() const {
  const auto& st = impl_->scene.stats();
  // The painter's count is read only if it started; otherwise the UI counts as zero calls.
  return {st.drawCalls, impl_->uiReady ? impl_->ui.drawCalls() : 0, st.triangles};
}

std::string Window::rendererName() const {
  if (!impl_->context) return "no renderer";
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return r ? r : "an unnamed renderer";
}

// Events come before the pads are read, so a pad plugged in or removed since the last frame is
// already added or dropped. Without an open window this does nothing.
void Window::beginFrame() {
  Impl& m = *impl_;
  if (!m.window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) m.handle(e);
  if (m.padsInit) m.readPads();
  m.applyKeepAwake();
}

void Window::render(Scene& scene) { impl_->draw(scene); }

void Window::endFrame() {
  Impl& m = *impl_;
  if (!m.window) return;
  // The cache is told once per frame, separately from drawing, so extra draws through drawNow do
  // not count as frames.
  m.textures.endFrame();
  if (m.uiReady) m.ui.endFrame();
}


}  // namespace pg
