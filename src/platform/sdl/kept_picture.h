// The picture of what stands still, kept between the frames of a canvas the software renderer draws
// into and mended where it changes, so a frame redraws only around what moves.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/screen.h"
#include "platform/sdl/frame_match.h"
#include "platform/sdl/region_memo.h"

namespace sdl {

// One item of a frame, in drawing order.
struct Shown {
    const void* source = nullptr;  // what it draws, the same from frame to frame
    Drawn drawn;
    bool moving = false;
    bool hidden = false;
};

class KeptPicture {
  public:
    // Draws item i (an index into the frame's items) over the canvas, clipped to a rectangle.
    using DrawOne = std::function<void(std::size_t, const SDL_Rect&)>;
    // Fills a rectangle of the canvas with the background.
    using Fill = std::function<void(const SDL_Rect&)>;

    KeptPicture() = default;
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;
    ~KeptPicture();

    // Draws a frame into `canvas` (drawn into by `renderer`; 32 bits a pixel) inside `screen`; false
    // when there is no memory for the kept picture, and the caller draws the frame itself.
    bool Draw(SDL_Renderer* renderer, SDL_Surface* canvas, const render::Letterbox& box,
              const SDL_Rect& screen, std::vector<Shown>& items, const DrawOne& draw, const Fill& fill);

  private:
    struct History {
        Look look;
        std::int64_t changed = 0;
        std::int64_t changedBefore = 0;  // the change before the last
        std::int64_t lastSeen = 0;
    };
    // Where each item of the frame is, kept apart from the rest of it, as the regions look through them all.
    struct Spots {
        static constexpr std::uint8_t kHidden = 0;
        static constexpr std::uint8_t kSettled = 1;
        static constexpr std::uint8_t kMoving = 2;
        std::vector<int> left, top, right, bottom;
        std::vector<std::uint8_t> kind;
        std::vector<std::uint8_t> hit;  // scratch of one look through them, in whole words
        void Add(const PixelRect& bounds, std::uint8_t kind);
        void Clear();
        const std::vector<std::size_t>& Touching(const PixelRect& at, std::uint8_t wanted,
                                                 std::vector<std::size_t>& out);
        PixelRect Bounds(std::size_t i) const {
            return {left[i], top[i], right[i] - left[i], bottom[i] - top[i]};
        }
    };
    struct PartHash {
        std::size_t operator()(const std::pair<const void*, int>& k) const {
            return std::hash<const void*>{}(k.first) * 31 + static_cast<std::size_t>(k.second);
        }
    };

    void Split(std::vector<Shown>& items);
    static void Hide(std::vector<Shown>& items);
    bool Fits(SDL_Surface* canvas, const render::Letterbox& box) const;
    bool Make(SDL_Renderer* renderer, SDL_Surface* canvas, const render::Letterbox& box,
              const SDL_Rect& screen, const DrawOne& draw, const Fill& fill);
    void Redraw(const SDL_Rect& r, bool settledOnly, const DrawOne& draw, const Fill& fill);
    void Mend(const SDL_Rect& r, const RegionMemo::Looks& looks, const RegionMemo::Picture* found, bool alone,
              SDL_Renderer* renderer, SDL_Surface* canvas, const DrawOne& draw, const Fill& fill);
    void Behind(const SDL_Rect& r, SDL_Renderer* renderer, SDL_Surface* canvas);
    void CatchUp(const SDL_Rect& area, SDL_Renderer* renderer, SDL_Surface* canvas);
    void DrawAround(const SDL_Rect& r, SDL_Renderer* renderer, SDL_Surface* canvas, const DrawOne& draw,
                    const Fill& fill);

    SDL_Surface* picture_ = nullptr;
    SDL_Surface* canvas_ = nullptr;  // the canvas it was made for
    render::Letterbox box_;
    std::int64_t frame_ = 0;
    std::unordered_map<std::pair<const void*, int>, History, PartHash> history_;
    std::vector<Drawn> lastSettled_;
    std::vector<PixelRect> lastMoving_;
    RegionMemo memo_;
    Spots spots_;
    Spots lastSpots_;  // of lastSettled_
    // Parts copied from the memo into the canvas alone, where the canvas holds what stands still and the
    // kept picture lags behind; it catches up before it is read or anything moving is drawn over them.
    std::vector<SDL_Rect> behind_;
    SDL_Rect behindAll_{};              // takes them all in
    std::vector<std::size_t> here_;     // the items of the region being drawn
    std::vector<std::size_t> scratch_;  // of one redrawn rectangle
    std::vector<char> still_;           // of each settled item: as it was in the last frame
};

}  // namespace sdl
