/*
 * Turns the JSON of one clip symbol into a Timeline. readClipSymbol reads in a fixed order: the
 * frame count first, since it bounds labels, actions and keys, then the labels, since goto actions
 * look them up, then actions and layers. Bad input goes to JsonField::fail, and the code after
 * each such call relies on it not returning.
 */
#include <algorithm>
#include <cctype>

#include "runtime/assets/PackageLimits.h"
#include "runtime/assets/SymbolReader.h"

namespace rt {

using namespace limits;

namespace {

// Reads a symbol reference and checks that the package defines it.
std::string symbolRef(const JsonField& f, const SymbolNames& known) {
  std::string s = f.string(kMaxNameLength);
  if (!known.contains(s)) f.fail("unknown symbol \"" + s + "\"");
  return s;
}

// Writes only the properties the key mentions and leaves the others in values as they were;
// readLayer depends on this to carry values from key to key.
void readKeyValues(const JsonField& key, KeyValues& values) {
  struct Range {
    KeyProp prop;
    double min, max;
  };
  static constexpr Range kRanges[] = {
      {KeyProp::X, -kMaxCoordinate, kMaxCoordinate},     {KeyProp::Y, -kMaxCoordinate, kMaxCoordinate},
      {KeyProp::ScaleX, -kMaxScale, kMaxScale},          {KeyProp::ScaleY, -kMaxScale, kMaxScale},
      {KeyProp::Rotation, -kMaxRotation, kMaxRotation},  {KeyProp::Alpha, 0, 1},
  };
  for (const auto& r : kRanges) {
    JsonField v = key.member(kKeyPropNames[int(r.prop)]);
    if (v.present()) values[int(r.prop)] = v.number(r.min, r.max);
  }
  JsonField vis = key.member("visible");
  // Stored as 1 or 0 because visibility shares the numeric array with the other properties.
  if (vis.present()) values[int(KeyProp::Visible)] = vis.boolean() ? 1 : 0;
}

KeyTween readTween(const JsonField& f) {
  if (!f.present()) return KeyTween::None;
  std::string t = f.string(kMaxNameLength);
  if (t == "linear") return KeyTween::Linear;
  if (t == "easeOut") return KeyTween::EaseOut;
  f.fail("expected \"linear\" or \"easeOut\", got \"" + t + "\"");
}

// A layer's keys become its placements: a key naming a symbol starts a new placement (ending the open
// one), a key with "symbol": null ends the open one, and any other key continues the open placement or,
// when none is open, starts one of the layer's latest symbol.
Layer readLayer(const JsonField& f, int frames, const SymbolNames& known) {
  Layer layer;
  layer.name = f.member("name").string(kMaxNameLength, "");
  JsonField layerSymbol = f.member("symbol");
  std::string latest;
  if (layerSymbol.present() && !layerSymbol.isNull()) latest = symbolRef(layerSymbol, known);

  JsonField keys = f.member("keys");
  std::size_t n = keys.present() ? keys.arraySize(kMaxKeysPerLayer) : 0;
  if (n == 0) {
    if (latest.empty()) f.fail("a layer without keys needs a \"symbol\"");
    // Without keys the layer's symbol stands from frame 1 to the last frame, with no key values of
    // its own.
    layer.placements.push_back({1, frames, latest, {}});
    return layer;
  }

  // Lives for the whole layer, across placements: with x 10 at frame 1 and only y 20 at frame 5,
  // the key at frame 5 holds x 10 and y 20.
  KeyValues carried;
  bool open = false;
  int previous = 0;
  for (std::size_t i = 0; i < n; ++i) {
    JsonField key = keys.element(i);
    JsonField frameField = key.member("frame");
    int frame = frameField.integer(1, frames);
    // Frames must rise strictly; previous starts at 0 so that the first key may be at frame 1.
    // This also keeps a placement's end from falling before its start, as ends are set to frame -
    // 1.
    if (frame <= previous)
      frameField.fail("key frame " + std::to_string(frame) + " does not follow the previous key's frame " +
                      std::to_string(previous));
    previous = frame;

    JsonField sym = key.member("symbol");
    if (sym.isNull()) {
      // The end is inclusive: a null symbol at frame 10 makes frame 9 the last one shown. Other
      // properties on such a key are not read.
      if (open) layer.placements.back().end = frame - 1;
      open = false;
      continue;
    }
    // After a gap, a key without a symbol starts a new placement of the latest one. A key that
    // names a symbol starts a new placement even when it is the symbol already shown.
    bool starts = !open;
    if (sym.present()) {
      latest = symbolRef(sym, known);
      starts = true;
    }
    if (starts) {
      if (latest.empty()) key.fail("no symbol to place (give the layer or this key a \"symbol\")");
      if (open) layer.placements.back().end = frame - 1;
      // Runs to the last frame for now; a later key that ends or replaces the placement shortens
      // it.
      layer.placements.push_back({frame, frames, latest, {}});
      open = true;
    }
    TimelineKey k;
    k.frame = frame;
    readKeyValues(key, carried);
    // Each key stores the full set of values so far, while childFrame and tween belong to this key
    // alone and are not carried on.
    k.values = carried;
    JsonField child = key.member("childFrame");
    if (child.present()) k.childFrame = child.integer(1, kMaxFrames);
    k.tween = readTween(key.member("tween"));
    layer.placements.back().keys.push_back(k);
  }
  return layer;
}

int frameNumberKey(const JsonField& actions, const std::string& key, int frames) {
  // Six digits at most keep stoi within int. Text such as "", "+3" or "1.5" is not all digits,
  // becomes 0 and fails the range check below.
  bool digits = !key.empty() && key.size() <= 6 &&
                std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
  int frame = digits ? std::stoi(key) : 0;
  if (frame < 1 || frame > frames) {
    // Appended piece by piece: GCC 12 takes "text" + std::string&& for an overlapping copy (-Wrestrict).
    std::string message = "\"";
    // Only the first 16 characters are quoted, so a very long key cannot swell the message.
    message += key.substr(0, 16);
    message += "\" is not a frame number in [1, " + std::to_string(frames) + "]";
    actions.fail(message);
  }
  return frame;
}

FrameAction readAction(const JsonField& f, const Timeline& t) {
  std::size_t n = f.arraySize(2);
  if (n == 0) f.fail("expected an action such as [\"stop\"]");
  JsonField kindField = f.element(0);
  std::string kind = kindField.string(kMaxNameLength);
  FrameAction a;
  if (kind == "stop" || kind == "play") {
    a.kind = kind == "stop" ? FrameAction::Kind::Stop : FrameAction::Kind::Play;
    return a;
  }
  bool isGoto = kind == "gotoAndPlay" || kind == "gotoAndStop";
  if (!isGoto && kind != "dispatch") kindField.fail("unknown action \"" + kind + "\"");
  if (n < 2) f.fail("\"" + kind + "\" needs an argument");
  JsonField arg = f.element(1);
  if (isGoto) {
    a.kind = kind == "gotoAndPlay" ? FrameAction::Kind::GotoAndPlay : FrameAction::Kind::GotoAndStop;
    if (arg.isString()) {
      std::string label = arg.string(kMaxNameLength);
      // The label becomes a frame number here, so the finished action holds no label and an
      // unknown one is caught at load time.
      auto it = t.labels.find(label);
      if (it == t.labels.end()) arg.fail("unknown label \"" + label + "\"");
      a.frame = it->second;
    } else {
      a.frame = arg.integer(1, t.frames);
    }
    return a;
  }
  a.kind = FrameAction::Kind::Dispatch;
  a.eventType = arg.string(kMaxNameLength);
  if (a.eventType.empty()) arg.fail("expected an event type");
  return a;
}

}  // namespace

Timeline readClipSymbol(const JsonField& f, const std::string& name, const SymbolNames& known) {
  Timeline t;
  t.symbol = name;
  t.className = f.member("class").string(kMaxNameLength, "");
  t.frames = f.member("frames").integer(1, kMaxFrames, 1);

  JsonField labels = f.member("labels");
  if (labels.present()) {
    for (const auto& label : labels.objectKeys(kMaxLabels)) {
      int frame = labels.member(label).integer(1, t.frames);
      t.labels[label] = frame;
      // Several labels may share a frame. All of them go into labels, but frameLabel keeps the
      // first one read, as try_emplace does not overwrite.
      t.frameLabel.try_emplace(frame, label);
    }
  }

  JsonField actions = f.member("actions");
  if (actions.present()) {
    for (const auto& key : actions.objectKeys(kMaxActionFrames)) {
      int frame = frameNumberKey(actions, key, t.frames);
      JsonField list = actions.member(key);
      std::size_t n = list.arraySize(kMaxActionsPerFrame);
      // Keys such as "1" and "01" name the same frame; their actions are appended to one list in
      // the order read.
      auto& out = t.actions[frame];
      for (std::size_t i = 0; i < n; ++i) out.push_back(readAction(list.element(i), t));
    }
  }
  if (f.member("stopped").boolean(false)) {
    auto& first = t.actions[1];
    // Goes in front of frame 1's own actions, so a "play" listed there comes after this stop.
    // Indexing actions creates the list when frame 1 has none.
    first.insert(first.begin(), FrameAction{FrameAction::Kind::Stop, 0, {}});
  }

  JsonField layers = f.member("layers");
  std::size_t n = layers.present() ? layers.arraySize(kMaxLayers) : 0;
  // Layers keep their order from the document; a clip without any is accepted and has no
  // placements.
  for (std::size_t i = 0; i < n; ++i) t.layers.push_back(readLayer(layers.element(i), t.frames, known));
  return t;
}

}  // namespace rt
