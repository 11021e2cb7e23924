#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "ui/CollectedCardItem.h"
#include "ui/IPopPage.h"
#include "vo/IIndexVo.h"

// The card collection of one part ("food" or "animal"): the owned word cards on an endless turning ring of
// eight (symbol "CollectionPage" of the main package: `items` with the card clips item1 to item8,
// `progressBar` with one frame per per cent, `txt`), in the pop-up layer.
//
// getInstance(type) builds a page for that part's index, and builds a new one whenever the type differs
// from the previous call's. A built page numbers its cards by the owned count n (the card in front shows
// owned word 1 for n ≤ 1, 2 for n of 2 to 4, 3 from 5 on; the numbers grow along the ring and wrap at the
// part's total, the seam lying at the back centre). A drag turns the ring (1500 px a quarter turn) and a
// release snaps the nearest card to the front; a release within 50 px of its press is a tap, which turns
// the tapped card to the front and speaks its word (a card back turns silently). Other fingers are ignored.
// The ring turns at 240° per second toward its target on the frame ticker.
//
// show() logs "卡片收集页" and, when the page is in no layer, joins the pop-up layer, writes "owned/total"
// and the owned share on the bar, and slides up in 0.8 s; then it sends "PopupShowed" for the back button.
// onClose() slides it down and out of its layer and shows the coin counter (and the heads-up layer) again.
// updateCard() (after a word is won, while the page is shut) brings the newest card to the front: by the
// short way round when a card of the ring has its number, else by renumbering the front card and its six
// neighbours in place.
class CollectionPage : public rt::MovieClip, public IPopPage {
 public:
  static constexpr const char* SYMBOL = "CollectionPage";
  static constexpr const char* EVENT = "卡片收集页";
  static constexpr int kCards = 8;
  static constexpr double kSlideMs = 800;
  static constexpr double kDragPerQuarterTurn = 1500;
  static constexpr double kTapDistance = 50;
  static constexpr double kTurnSpeed = 0.0041888;  // rad per ms: 10° per 1000/24 ms

  static std::shared_ptr<CollectionPage> getInstance(const std::string& type);
  // A new page for that part index, built from the art (getInstance uses it; tests make their own).
  static std::shared_ptr<CollectionPage> make(std::shared_ptr<IIndexVo> part, const std::string& type);
  static void registerClass();

  CollectionPage();

  void show();
  void updateCard();
  void onClose() override;

  // The cards, farthest from the front first, the front-most last.
  const std::vector<CollectedCardItem*>& list() const { return list_; }
  CollectedCardItem* card(int n) const;  // the card of clip item<n>
  double moveAngle() const { return moveAngle_; }
  bool turning() const { return ticking_; }
  const std::string& type() const { return type_; }

 private:
  void build(std::shared_ptr<IIndexVo> part, const std::string& type);
  void turn(double t);
  void sortAndStack();
  void startTurning();
  void stopTurning();
  void onDown(rt::PointerEvent& e);
  void onMove(rt::PointerEvent& e);
  void onUp(rt::PointerEvent& e);
  void onTick(const nlohmann::json& payload);
  void listenToStage(bool on);
  void onSlidUp();
  void onSlidDown();

  std::shared_ptr<IIndexVo> part_;
  std::string type_;
  std::shared_ptr<rt::DisplayContainer> itemsView_;
  std::shared_ptr<rt::MovieClip> progressBar_;
  std::shared_ptr<rt::TextField> txt_;
  std::vector<std::unique_ptr<CollectedCardItem>> cards_;  // by clip number, item1 first
  std::vector<CollectedCardItem*> list_;
  std::optional<rt::Rect> viewport_;
  std::weak_ptr<rt::DisplayObject> dragStage_;
  int touchedId_ = -1;
  rt::Point touchedPt_, lastPt_;
  double moveAngle_ = 0, moveSpeed_ = 0;
  bool ticking_ = false;
};
