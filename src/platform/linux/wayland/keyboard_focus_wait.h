#pragma once

#include <cstdint>

namespace kt::gtk {

// Whether a compositor refused the keyboard to a surface that asked for all of it: the
// surface's first frame was shown, the compositor has answered a round trip sent after it
// (so it has handled that frame and sent any focus it gives), a moment has passed for a
// compositor that hands the focus on later, and the keyboard is not on the surface. Until
// all of that holds it cannot tell, and says nothing. Times are the monotonic clock's
// microseconds, passed in.
class KeyboardFocusWait {
 public:
  // Long enough for a compositor that activates a surface after the frame that maps it, short
  // enough that the rest screen says so within two seconds of its start.
  static constexpr std::int64_t kGraceMicroseconds = 1'000'000;

  // The surface's first frame while it asks for the keyboard; later frames change nothing.
  void FrameShown(std::int64_t now);
  // The round trip sent after that frame came back.
  void CompositorCaughtUp();
  void FocusChanged(bool focused) { focused_ = focused; }
  // The surface lost the keyboard and asked for it again: a new round trip is sent, and the
  // wait starts over from `now`, so that the moment between the loss and the compositor's
  // answer to the new request does not count as a refusal.
  void AskedAgain(std::int64_t now);
  // The surface no longer asks for the keyboard, or is gone.
  void Stop();

  bool waiting() const { return shown_at_ >= 0; }
  bool Refused(std::int64_t now) const;

 private:
  std::int64_t shown_at_ = -1;  // -1: no frame shown while asking
  bool caught_up_ = false;
  bool focused_ = false;
};

}  // namespace kt::gtk
