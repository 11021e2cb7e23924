/*
 * Moves the thumbnails of the strip art into one holder, which slides as a whole, and turns taps
 * on it into events. The constructor pairs thumbnails with catalogue records, and layout() places
 * them and makes the slider, so setPlayed() can mark a thumbnail before a layout but not scroll to
 * it. Touches come back from the slider to handleSlideTouch(), which finds the thumbnail by its
 * rectangle.
 */
#include "media/ThumbsList.h"

#include <algorithm>
#include <cmath>

#include "controller/MoviesController.h"
#include "log.h"
#include "media/MovieLanguage.h"
#include "media/ThumbEvent.h"
#include "runtime/display/TextField.h"

namespace {
constexpr double kRowH = 300, kGap = 27, kThumbW = 407, kThumbH = 285, kRowStep = 434, kColStep = 312;
constexpr double kRowThumbY = 8, kColumnW = 460, kColumnThumbX = 26, kSlideMargin = 60;
constexpr int kPlain = 1, kPlaying = 2;

// "item12" gives 12; a name with no digits after the prefix gives 0.
int numberAfterItem(const std::string& name) { return std::atoi(name.c_str() + std::string("item").size()); }
}  // namespace

ThumbsList::ThumbsList(std::shared_ptr<rt::MovieClip> art) : art_(std::move(art)) {
  if (!art_) return;
  holder_ = std::make_shared<rt::DisplayContainer>();
  // The thumbnails take no pointer events themselves; handleSlideTouch() does the hit test.
  holder_->setMouseEnabled(false);
  holder_->setMouseChildren(false);
  const auto& records = MoviesController::getInstance().getMoviesConfig();
  const std::string key = MovieLanguage::key();
  for (size_t n = 1; n <= records.size(); ++n) {
    auto item = art_->getChild<rt::MovieClip>("item" + std::to_string(n));
    // Stopping at the first gap keeps list_[i] equal to item i + 1, which setPlayed() relies on.
    if (!item) break;
    if (auto name = item->getChild<rt::MovieClip>("nameView")) name->gotoAndStop(MovieLanguage::gameFrame());
    if (auto bg = item->getChild<rt::MovieClip>("bg")) bg->gotoAndStop(kPlain);
    if (auto t = item->getChild<rt::TextField>("timeTxt")) t->setText(records[n - 1][key].value("time", ""));
    holder_->addChild(item);
    list_.push_back(item);
  }
  // Thumbnails without a record stay in the art; hidden, so the strip shows only the episodes there are.
  for (auto& left : art_->children())
    if (left->name().rfind("item", 0) == 0) left->setVisible(false);
  art_->addChild(holder_);
}

ThumbsList::~ThumbsList() {
  if (slide_) slide_->destroy();
}

void ThumbsList::layout(double w, double h, double s, bool isPad) {
  if (!art_) return;
  stageW_ = w, stageH_ = h, scale_ = s, isPad_ = isPad;
  const double n = static_cast<double>(list_.size());
  auto listBg = art_->getChildByName("listBg");
  // layout() may run again, so the old slider is ended before a new one takes over the holder.
  if (slide_) slide_->destroy();
  if (isPad) {
    if (listBg) listBg->setWidth(w), listBg->setHeight(kRowH * s);
    art_->setPosition(0, h - kRowH * s);
    const double length = (kThumbW * n + kGap * (n - 1)) * s;
    // Three thumbnails at scale 1 are 1275 long and start at 322.5 on a 1920 stage; five are 2143
    // long, do not fit, and start at the gap, 27.
    const double first = length < w ? (w - length) / 2 : kGap * s;
    for (size_t i = 0; i < list_.size(); ++i) {
      list_[i]->setScale(s);
      list_[i]->setPosition(first + i * kRowStep * s, kRowThumbY * s);
    }
    // The row can move left by what overflows plus a margin: a holder 2143 wide at scale 1 on a
    // 1920 stage may go to -283.
    slide_ = std::make_shared<SlideCtrller>(holder_, "x", 0, -std::max(0.0, holder_->width() + kSlideMargin * s - w), 0, art_);
  } else {
    art_->setPosition(w - kColumnW * s, 0);
    if (listBg) listBg->setScaleX(s), listBg->setHeight(h);
    const double length = (kThumbH * n + kGap * (n - 1)) * s;
    const double first = length < h ? (h - length) / 2 : kGap * s;
    for (size_t i = 0; i < list_.size(); ++i) {
      list_[i]->setScale(s);
      list_[i]->setPosition(kColumnThumbX * s, first + i * kColStep * s);
    }
    slide_ = std::make_shared<SlideCtrller>(holder_, "y", 0, -std::max(0.0, holder_->height() + kSlideMargin * s - h), 0, art_);
  }
  slide_->client = rt::slot(&ThumbsList::handleSlideTouch, this);
}

void ThumbsList::setPlayed(int n) {
  for (size_t i = 0; i < list_.size(); ++i)
    if (auto bg = list_[i]->getChild<rt::MovieClip>("bg")) bg->gotoAndStop(static_cast<int>(i) + 1 == n ? kPlaying : kPlain);
  if (n < 1 || n > static_cast<int>(list_.size()) || !slide_) return;
  const auto& t = list_[n - 1];
  // The holder position that centres the thumbnail: the fourth of five, at x 1329, asks for
  // -572.5, which the clamp turns into -283 so the strip does not slide past its end.
  const double target = isPad_ ? stageW_ / 2 - (t->x() + t->width() / 2) : stageH_ / 2 - (t->y() + t->height() / 2);
  slide_->slideTo(std::clamp(target, slide_->minVal, slide_->maxVal));
}

void ThumbsList::hide() {
  if (art_) art_->setVisible(false);
}

void ThumbsList::show() {
  if (art_) art_->setVisible(true);
}

void ThumbsList::handleSlideTouch(SlideTouch& touch) {
  if (std::hypot(touch.releasePoint.x - touch.pressPoint.x, touch.releasePoint.y - touch.pressPoint.y) > TAP_DISTANCE)
    return;
  // Thumbnail positions are relative to the holder, so the scroll is taken off: a press at 300
  // with the holder at -200 looks at 500.
  const rt::Point p{touch.pressPoint.x - holder_->x(), touch.pressPoint.y - holder_->y()};
  for (auto& t : list_) {
    const rt::Rect r{t->x(), t->y(), t->width(), t->height()};
    if (!r.contains(p.x, p.y)) continue;
    log(this, "click item", t->name());
    auto bg = t->getChild<rt::MovieClip>("bg");
    // The background's frame doubles as the playing mark, so the playing episode is not started
    // again; a thumbnail without a background always reports the tap.
    if (!bg || bg->currentFrame() == kPlain) dispatchEvent(ThumbEvent(numberAfterItem(t->name())));
    return;
  }
}
