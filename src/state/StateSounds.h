#pragma once

// The effects the game state plays itself, by sound id, through the play hook it is given
// (StatusManager::Hooks::playSE). The sound catalogue names the same ids (SoundMaster).
struct StateSounds {
  static constexpr const char* SE_WET_UP = "seWetUp";
  static constexpr const char* SE_WET_DOWN = "seWetDown";
};
