/*
 * Checks the tables of effects and tracks against the recipes the game ships, then the behaviour
 * of a SoundMaster built on them. The catalogue tests need no device: they read the static tables
 * and render samples through a SoundLibrary. The SoundMasterTest cases build their object with
 * make(), which supplies the stored settings, and play on a silent device. Its clock is virtual
 * and moves only through advance(), so positions and repeats can be compared with exact times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "frame/SoundMaster.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundLibrary.h"
#include "platform/store/Value.h"
#include "sound_fixture.h"

namespace {

std::string gameRecipes() {
  return rt::SoundLibrary::defaultDirectory() + "/game.json";
}

// Share of the sound's energy at one frequency (Goertzel over the whole sound).
double toneShare(const rt::SoundPcm& pcm, double freq) {
  // The phase step per sample at this frequency; the recurrence below needs only its cosine, and
  // two past values instead of a whole transform.
  const double w = 2 * std::numbers::pi * freq / rt::SoundPcm::kSampleRate;
  const double coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0, energy = 0;
  for (float x : pcm.samples) {
    double s0 = x + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
    energy += static_cast<double>(x) * x;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  // Scaled so that a steady sine at freq gives about 1: with amplitude A over N samples, power is
  // (A*N/2)^2 and energy is A*A*N/2. Silence after the tone lowers the share, to about 0.5 when it
  // fills half the sound. An entirely silent sound gives 0 instead of dividing by zero.
  return energy > 0 ? power / (energy * pcm.samples.size() / 2.0) : 0;
}

TEST(SoundCatalogueTest, EveryIdIsUniqueAndHasARecipeThatPlays) {
  const auto& se = SoundMaster::seCatalogue();
  const auto& bgm = SoundMaster::bgmCatalogue();
  ASSERT_EQ(se.size(), 46u);
  ASSERT_EQ(bgm.size(), 5u);

  // A library of its own, not the shared one, because the fixture adds test tones to that one and
  // the count of 51 (46 effects and 5 tracks) would not hold.
  rt::SoundLibrary lib;
  ASSERT_NO_THROW(lib.loadFile(gameRecipes()));
  EXPECT_EQ(lib.names().size(), 51u);  // one recipe per class name, nothing else

  // Both tables share these sets, so an effect and a track may not have the same id or class
  // either.
  std::set<std::string> ids, classes;
  for (const auto* table : {&se, &bgm}) {
    for (const auto& e : *table) {
      EXPECT_TRUE(ids.insert(e.id).second) << e.id;
      EXPECT_TRUE(classes.insert(e.soundClass).second) << e.soundClass;
      ASSERT_TRUE(lib.has(e.soundClass)) << e.id << " -> " << e.soundClass;
      auto pcm = lib.pcm(e.soundClass);
      ASSERT_TRUE(pcm);
      // Every play starts inside the sound, with something left to hear.
      EXPECT_GT(pcm->lengthMs(), e.startTime + 20) << e.soundClass;
      // Audible, and not clipped at the volume the game plays it with.
      float peak = 0;
      for (float x : pcm->samples) peak = std::max(peak, std::abs(x));
      // The volume can exceed 1 and scales the peak, so a loud row needs a quieter recipe: at
      // volume 2.0 the peak must be above 0.075 and at most 0.5.
      EXPECT_GT(peak * e.volume, 0.15) << e.soundClass;
      EXPECT_LE(peak * e.volume, 1.0) << e.soundClass << " peak " << peak;
      EXPECT_GT(e.volume, 0);
      EXPECT_LE(e.volume, MySoundManager::MAX_VOLUME);
    }
  }
  for (const auto& e : se) {
    EXPECT_EQ(e.loops, 1) << e.id;
    EXPECT_LT(lib.pcm(e.soundClass)->lengthMs(), 2500) << e.id;  // effects stay short
  }
  for (const auto& e : bgm) {
    EXPECT_EQ(e.loops, 30000) << e.id;
    double len = lib.pcm(e.soundClass)->lengthMs();
    EXPECT_GE(len, 3000) << e.id;
    EXPECT_LE(len, 12000) << e.id;
  }
  // Track ids sit one place later here than in the catalogue, so entry 2 is bgm[1].
  for (size_t i = 1; i < SoundMaster::BGM_MAIN_VEC.size(); ++i)
    EXPECT_EQ(SoundMaster::BGM_MAIN_VEC[i], bgm[i - 1].id);
  EXPECT_EQ(SoundMaster::BGM_MAIN_VEC[0], "");
}

TEST(SoundCatalogueTest, EverySoundIsDistinctAndSprayIsNoiseWhileBellRings) {
  rt::SoundLibrary lib;
  lib.loadFile(gameRecipes());
  const auto names = lib.names();
  // Compares each pair once, 1275 pairs for 51 sounds. Vectors of different length already count
  // as different.
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      EXPECT_NE(lib.pcm(names[i])->samples, lib.pcm(names[j])->samples)
          << names[i] << " " << names[j];
  // The bell's energy sits on its fundamental; the spray has no pitch there.
  EXPECT_GT(toneShare(*lib.pcm("SEBell"), 1318.5), 0.2);
  EXPECT_LT(toneShare(*lib.pcm("SEKirifukiSound"), 1318.5), 0.01);
}

TEST(SoundCatalogueTest, RowsThatDifferFromTheCommonValues) {
  struct Row {
    const char* id;
    double volume;
    double start;
  } rows[] = {{"wood", 1.1, 0},           {"bell", 1.1, 0},           {"plantSeicho", 0.6, 0},
              {"weedOut", 0.6, 0},        {"se_op_4", 0.6, 0},        {"seDiscard", 2.0, 0},
              {"seBrokenKodama", 1.0, 0}, {"seHoushuKira", 1.5, 100}, {"seSmoke", 0.9, 300},
              {"seWetDown", 0.4, 0},      {"setPutPlant", 0.4, 0},    {"gamenMove", 0.9, 0}};
  for (const Row& r : rows) {
    bool found = false;
    for (const auto& e : SoundMaster::seCatalogue()) {
      // The conversion to std::string makes this compare the text, not pointers.
      if (r.id != std::string(e.id)) continue;
      found = true;
      EXPECT_DOUBLE_EQ(e.volume, r.volume) << r.id;
      EXPECT_DOUBLE_EQ(e.startTime, r.start) << r.id;
    }
    EXPECT_TRUE(found) << r.id;
  }
  int common = 0;
  for (const auto& e : SoundMaster::seCatalogue())
    if (e.volume == 0.9 && e.startTime == 0) ++common;
  // Eleven of the twelve rows above differ; gamenMove is listed with the common values 0.9 and 0.
  // The exact count of 35 also catches an unlisted row that strays from them.
  EXPECT_EQ(common, 46 - 11);
}

class SoundMasterTest : public soundtest::SoundClockTest {
 protected:
  // An undefined argument leaves its key out altogether, which is a different case from storing
  // null. The callback reads data_ whenever it is called, so a second make() also changes what an
  // earlier SoundMaster would read.
  std::unique_ptr<SoundMaster> make(rt::Value soundNg, rt::Value musicNo = rt::Value()) {
    data_ = rt::Value::object();
    if (!soundNg.isUndefined()) data_.set("soundNg", soundNg);
    if (!musicNo.isUndefined()) data_.set("musicNo", musicNo);
    return std::make_unique<SoundMaster>([this] { return data_; });
  }
  rt::Value data_;
};

// An effect has its sound object right after construction, while a track's stays empty until
// playBGM() first asks for it.
TEST_F(SoundMasterTest, EffectsArePreparedAtOnceAndTracksOnFirstPlay) {
  auto sm = make(0);
  for (const auto& e : SoundMaster::seCatalogue()) {
    MySound* p = sm->mySoundManager.getSE(e.id);
    ASSERT_NE(p, nullptr) << e.id;
    EXPECT_TRUE(p->sound) << e.id;
    EXPECT_EQ(p->SoundClass, e.soundClass);
  }
  for (const auto& e : SoundMaster::bgmCatalogue()) {
    ASSERT_NE(sm->mySoundManager.getBGM(e.id), nullptr);
    EXPECT_FALSE(sm->mySoundManager.getBGM(e.id)->sound) << e.id;
  }
  sm->playBGM("main3");
  EXPECT_TRUE(sm->mySoundManager.getBGM("main3")->sound);
}

TEST_F(SoundMasterTest, StoredSoundNgMutesOnlyWhenOne) {
  // The outcomes follow a numeric reading compared with exactly 1: "1", 1.0 and true mute, while 2
  // and -1 do not, nor do values with no number in them.
  struct Case {
    rt::Value soundNg;
    bool muted;
  } cases[] = {{rt::Value(), false},
               {0, false},
               {1, true},
               {2, false},
               {-1, false},
               {1.0, true},
               {"1", true},
               {"abc", false},
               {rt::Value(NAN), false},
               {rt::Value(nullptr), false},
               {true, true}};
  for (const Case& c : cases) {
    auto sm = make(c.soundNg);
    const int off = c.muted ? 1 : 0;
    EXPECT_EQ(sm->mySoundManager.getSE("bell")->offFlg, off) << c.soundNg.toJson();
    EXPECT_EQ(sm->mySoundManager.getBGM("main1")->offFlg, off) << c.soundNg.toJson();
  }
}

TEST_F(SoundMasterTest, MutedStartPlaysSilentlyUntilSoundIsSwitchedOn) {
  auto sm = make(1);
  sm->playBGM(sm->mainBGM());
  sm->playSE(SoundMaster::SE_BELL);
  // Muting does not prevent the play: both sounds have been started at volume 0, and switching on
  // raises them to their catalogue volumes without another play call.
  EXPECT_DOUBLE_EQ(sm->mySoundManager.getBGM("main1")->currentVolume(), 0);
  EXPECT_DOUBLE_EQ(sm->mySoundManager.getSE("bell")->currentVolume(), 0);
  sm->volOnBGM();
  sm->volOnSE();
  EXPECT_DOUBLE_EQ(sm->mySoundManager.getBGM("main1")->currentVolume(), 1.0);
  EXPECT_NEAR(sm->mySoundManager.getSE("bell")->currentVolume(), 1.1, 1e-6);
}

TEST_F(SoundMasterTest, StoredMusicNoOutsideOneToFiveFallsBackToMain1) {
  // Fractions are cut, not rounded, so 4.9 picks main4. Numeric text is accepted, and 1e12, too
  // large for a 32-bit integer, must still fall back instead of wrapping into the range.
  struct Case {
    rt::Value musicNo;
    const char* track;
  } cases[] = {{rt::Value(), "main1"}, {0, "main1"},   {6, "main1"},    {-2, "main1"},
               {1, "main1"},           {2, "main2"},   {5, "main5"},    {"3", "main3"},
               {4.9, "main4"},         {"x", "main1"}, {1e12, "main1"}, {rt::Value(NAN), "main1"}};
  for (const Case& c : cases) {
    auto sm = make(0, c.musicNo);
    EXPECT_EQ(sm->mainBGM(), c.track) << c.musicNo.toJson();
  }
}

TEST_F(SoundMasterTest, SameTrackIsNotRestartedAcrossScreens) {
  auto sm = make(0, 2);
  sm->playBGM(sm->mainBGM());
  advance(500);
  auto channel = sm->mySoundManager.getBGM("main2")->soundChannel;
  sm->playBGM(sm->mainBGM());  // the next screen, same choice
  // The same channel object shows that the track kept playing; a restart would have been given a
  // new one.
  EXPECT_EQ(sm->mySoundManager.getBGM("main2")->soundChannel, channel);
  sm->playBGM("main1");  // a screen whose choice differs
  EXPECT_FALSE(sm->mySoundManager.getBGM("main2")->soundChannel);
  EXPECT_EQ(sm->mySoundManager.nowBGM, "main1");
}

TEST_F(SoundMasterTest, StartOffsetsApplyToEffectsAndTracks) {
  auto sm = make(0);
  sm->playSE(SoundMaster::SE_SMOKE);
  sm->playSE(SoundMaster::SE_HOUSHU_KIRA);
  // No time has passed since the play, so the position is the start offset itself.
  EXPECT_NEAR(sm->mySoundManager.getSE("seSmoke")->position(), 300, 1);
  EXPECT_NEAR(sm->mySoundManager.getSE("seHoushuKira")->position(), 100, 1);
  sm->playBGM("main2");
  EXPECT_NEAR(sm->mySoundManager.getBGM("main2")->position(), 40, 1);
  sm->playBGM("main4");
  EXPECT_NEAR(sm->mySoundManager.getBGM("main4")->position(), 60, 1);
  // The repeat of a track starts at its offset again.
  MySound* t = sm->mySoundManager.getBGM("main4");
  // A bound on the wait: the whole length in 50 ms frames plus two spare, so a 4000 ms track gets
  // 82. The loop stops at the first completed pass, before the clock moves on, which is why the
  // repeat still stands at its offset.
  const int frames = static_cast<int>(t->sound->length() / 50) + 2;
  for (int i = 0; i < frames && t->loop_cnt == 0; ++i) advance(50);
  ASSERT_EQ(t->loop_cnt, 1);
  EXPECT_NEAR(t->position(), 60, 1);  // the repeat begins as the completion arrives
}

}  // namespace
