/*
 * Builds a paged episode list from clips already in the art and turns taps into plays or page
 * switches. init comes first: it moves the item clips into page holders and hides the leftovers;
 * layout then scales the content and makes the scroller. The scroller passes touches to
 * handleSlideTouch, which drops drags and tests the press point against the current page's items
 * or the tabs. The holders take no mouse input, so episodes are found by these position tests.
 */
#include "media/MovieList.h"

#include <algorithm>
#include <cmath>

#include "controller/MoviesController.h"
#include "log.h"
#include "media/MovieLanguage.h"
#include "runtime/display/TextField.h"

namespace {
constexpr double kDesignW = 1920, kBottomMargin = 60, kAbove = 20, kTabBand = 100;
constexpr int kOn = 1, kOff = 2;

std::shared_ptr<rt::MovieClip> clip(const std::shared_ptr<rt::MovieClip>& parent, const std::string& name) {
  return parent ? parent->getChild<rt::MovieClip>(name) : nullptr;
}
void toFrame(const std::shared_ptr<rt::MovieClip>& c, int frame) {
  if (c) c->gotoAndStop(frame);
}
}  // namespace

std::shared_ptr<MovieList> MovieList::getInstance() {
  static auto instance = std::make_shared<MovieList>();
  return instance;
}

void MovieList::init(std::shared_ptr<rt::MovieClip> art, std::shared_ptr<rt::DisplayContainer> container) {
  art_ = std::move(art);
  container_ = container;
  if (!art_) return;
  auto& movies = MoviesController::getInstance();
  const auto& records = movies.getMoviesConfig();
  // At least 1, because the page count divides by it.
  limit_ = std::max(1, movies.limit());
  const int lang = MovieLanguage::frame();
  const std::string key = MovieLanguage::key();
  content_ = clip(art_, "content");
  auto cover = clip(content_, "cover");
  toFrame(clip(cover, "title"), lang);
  toFrame(clip(content_, "intro"), lang);
  groupList_ = clip(content_, "groupList");
  movieList_ = clip(content_, "movieList");
  curPage_ = 0;
  listPages_.clear();
  const int count = static_cast<int>(records.size());
  // Rounds up: 25 records at 10 a page give (25 + 9) / 10 = 3 pages, and no records give none.
  const int pages = (count + limit_ - 1) / limit_;
  for (int i = 0; i < pages; ++i) {
    auto tab = clip(groupList_, "b" + std::to_string(i + 1));
    // Stops instead of skipping, so that an index in listPages_ stays equal to the page number
    // that the tabs use.
    if (!tab || !content_ || !movieList_) break;
    auto holder = std::make_shared<rt::DisplayContainer>();
    holder->setName("p" + std::to_string(i));
    holder->setPosition(movieList_->x(), movieList_->y());
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    holder->setVisible(i == 0);
    content_->addChild(holder);
    listPages_.push_back(holder);
    // The last page may be short: with 25 records at 10 a page, i = 2 gives first 21 and last
    // min(25, 30) = 25, so the tab reads "21-25".
    const int first = i * limit_ + 1, last = std::min(count, i * limit_ + limit_);
    if (auto txt = tab->getChild<rt::TextField>("txt")) txt->setText(std::to_string(first) + "-" + std::to_string(last));
    markTab(i, i == 0);
    for (int k = 1; k <= limit_ && i * limit_ + k <= count; ++k) {
      const int n = i * limit_ + k;
      auto item = clip(movieList_, "item" + std::to_string(n));
      if (!item) break;
      toFrame(clip(item, "bg"), 1);
      toFrame(clip(item, "nameView"), lang);
      if (auto t = item->getChild<rt::TextField>("timeTxt")) t->setText(records[n - 1][key].value("time", ""));
      // Moves the clip out of movieList_, so what remains there after the loop is what no page
      // took.
      holder->addChild(item);
    }
  }
  // Goes on the last page built, after its episodes.
  if (auto more = clip(movieList_, "toBeContinued"); more && !listPages_.empty()) {
    listPages_.back()->addChild(more);
    toFrame(clip(more, "txt"), lang);
  }
  // Item clips that no page took (no record, or past the last tab) would show on the first page's slots.
  if (movieList_)
    for (auto& left : movieList_->children())
      if (left->name().rfind("item", 0) == 0) left->setVisible(false);
  // Tabs beyond the last page are hidden, from b4 on when there are 3 pages, up to the first name
  // the art lacks.
  for (int i = static_cast<int>(listPages_.size()) + 1;; ++i) {
    auto tab = clip(groupList_, "b" + std::to_string(i));
    if (!tab) break;
    tab->setVisible(false);
  }
  if (auto back = clip(content_, "btnBack")) back->addEventListener(rt::PointerEvent::CLICK, rt::slot(&MovieList::onBack, this));
}

void MovieList::markTab(int page, bool current) {
  // Pages count from 0 and tab names from 1.
  auto tab = clip(groupList_, "b" + std::to_string(page + 1));
  if (!tab) return;
  toFrame(clip(tab, "bg"), current ? kOn : kOff);
  if (auto txt = tab->getChild<rt::TextField>("txt")) txt->setColor(current ? TAB_ON : TAB_OFF);
}

void MovieList::layout(double w, double h) {
  if (!art_) return;
  const double s = w / kDesignW;
  art_->setPosition(0, 0);
  if (auto bg = art_->getChildByName("bg")) bg->setPosition(0, 0), bg->setWidth(w), bg->setHeight(h);
  if (!content_) return;
  content_->setScale(s);
  // The old scroller goes before a new one is made, or two of them would move the same content.
  if (slide_) slide_->destroy();
  // The height is read after scaling. At 1920 by 1080, content 1500 high may go up to -(1500 + 60
  // - 1080) = -480; content that fits gives 0, so there is nothing to scroll.
  const double lowest = -std::max(0.0, content_->height() + kBottomMargin * s - h);
  slide_ = std::make_shared<SlideCtrller>(content_, "y", 0, lowest, 0, art_);
  slide_->client = rt::slot(&MovieList::handleSlideTouch, this);
  log(this, "layout", w, h);
}

void MovieList::show() {
  if (auto c = container_.lock(); c && art_) c->addChild(art_);
}

void MovieList::hide() {
  if (art_ && art_->parent()) art_->parent()->removeChild(art_);
}

void MovieList::handleSlideTouch(SlideTouch& touch) {
  if (!content_) return;
  // Both points come in art_'s space; going through content_ undoes its scroll and scale.
  // TAP_DISTANCE therefore counts in content units: at scale 0.5 the 50 units are 25 of art_'s.
  const rt::Point start = content_->globalToLocal(art_->localToGlobal(touch.pressPoint));
  const rt::Point end = content_->globalToLocal(art_->localToGlobal(touch.releasePoint));
  log(this, "slideTouch", start.x, start.y, end.x, end.y);
  if (std::hypot(end.x - start.x, end.y - start.y) >= TAP_DISTANCE) return;
  if (movieList_ && start.y > movieList_->y() - kAbove) checkEpisode(start);
  else if (groupList_ && start.y > groupList_->y() - kAbove && start.y < groupList_->y() + kTabBand) checkTab(start);
}

void MovieList::checkEpisode(rt::Point p) {
  // With no pages built, curPage_ is still 0 and would index an empty list.
  if (curPage_ >= static_cast<int>(listPages_.size())) return;
  const auto& page = listPages_[curPage_];
  const rt::Point local{p.x - page->x(), p.y - page->y()};
  for (auto& child : page->children()) {
    // An item's x and y are taken as its top left corner, while checkTab takes a tab's as its
    // centre.
    const rt::Rect r{child->x(), child->y(), child->width(), child->height()};
    if (!r.contains(local.x, local.y)) continue;
    log(this, "选择了视频", child->name());
    // The number after "item" is the id, counted from 1: "item12" plays 12. A tap on
    // "toBeContinued" ends the search and plays nothing.
    if (child->name() != "toBeContinued" && child->name().rfind("item", 0) == 0)
      MoviesController::getInstance().playVideo(std::atoi(child->name().c_str() + 4));
    return;
  }
}

void MovieList::checkTab(rt::Point p) {
  const rt::Point local{p.x - groupList_->x(), p.y - groupList_->y()};
  for (int i = 1;; ++i) {
    auto tab = clip(groupList_, "b" + std::to_string(i));
    if (!tab) return;
    // Tabs hidden by init have no page, so they can't be hit.
    if (!tab->visible()) continue;
    const rt::Rect r{tab->x() - tab->width() / 2, tab->y() - tab->height() / 2, tab->width(), tab->height()};
    if (!r.contains(local.x, local.y)) continue;
    log(this, "选择了组", i);
    const int page = i - 1;
    if (page == curPage_ || page >= static_cast<int>(listPages_.size())) return;
    // The old page is hidden and its tab unmarked while curPage_ still names it; moving the
    // assignment up would leave both pages showing.
    listPages_[curPage_]->setVisible(false);
    listPages_[page]->setVisible(true);
    markTab(curPage_, false);
    curPage_ = page;
    markTab(curPage_, true);
    return;
  }
}

void MovieList::onBack() {
  hide();
  MoviesController::getInstance().hide();
}
