#pragma once

#include <string>
#include <string_view>

namespace kt {

class MediaApi;

// Plays one wave, MIDI or video file at a time through media control command strings. Every
// command's return code is ignored; with no device open every operation but mmSeek does
// nothing and the queries answer 0 or "". Ending the object does not close the device: its
// owner calls mmClose first.
class cMPlayer {
 public:
  explicit cMPlayer(MediaApi& media);
  cMPlayer(const cMPlayer&) = delete;
  cMPlayer& operator=(const cMPlayer&) = delete;

  // Closes any open device, then opens sTheFile as the device its last three characters name
  // ("WAV", "AVI", "MID" in any letter case); any other ending opens nothing.
  void mmOpen(const std::string& sTheFile);
  void mmClose();
  void mmPause();
  void mmPlay();
  void mmStop();
  // Sent even with no device open. nPosition is in the device's time format (milliseconds).
  void mmSeek(float nPosition);

  // The name last assigned, exactly as written; "" after mmClose.
  const std::string& Filename() const { return filename_; }
  // Opens the file and keeps the name, also when its ending opens nothing.
  void SetFilename(const std::string& sTheFile);

  bool Wait() const { return wait_; }
  // Whether mmPlay returns only once playing has finished.
  void SetWait(bool bWaitValue) { wait_ = bWaitValue; }

  // In milliseconds, the devices' default time format.
  float Length() const;
  float Position() const;
  void SetPosition(float nPosition) { mmSeek(nPosition); }
  // The device's mode name, such as "playing", "paused" or "stopped".
  std::string Status() const;

 private:
  void Send(const std::string& command) const;
  std::string Query(std::string_view item) const;

  MediaApi& media_;
  std::string alias_;  // "" while no device is open.
  std::string filename_;
  bool wait_ = false;
};

}  // namespace kt
