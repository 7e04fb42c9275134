/*
 * Checks how two sound components obey the run-wide sound flags in a real engine with its audio
 * model. The ambience tests look at where the object ends up, or whether it still exists, after
 * the frame in which the component starts. The switch tests read the master volume after whole
 * frames while another component keeps writing its own value. A pass there means that the switch
 * has the last word in the frame.
 */
#include <gtest/gtest.h>

#include "engine/audio_model.h"
#include "engine/engine.h"
#include "settings/level_ambient_sound.h"
#include "settings/on_off_sounds_zv.h"
#include "settings/settings_types.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"

namespace zv {
namespace {

// Another component that sets the master volume during the frame's updates, as a level
// controller or a volume slider does.
class VolumeWriter : public Component {
  public:
    // Differs from the volumes expected with the switch on or off, so a write that wins over the
    // switch shows up.
    float volume = 0.8f;
    void update() override { engine().system<AudioModel>().set_master_volume(volume); }
};

class LevelSound : public ::testing::Test {
  protected:
    // Members are built in the order of their declaration, so engine must stay declared before
    // audio, which refers into it.
    LevelSound() : engine(EngineConfig{}, nullptr), audio(engine.system<AudioModel>()) {
        reset_cross_scene_flags();
        register_settings_types(engine);
    }
    ~LevelSound() override { reset_cross_scene_flags(); }
    Engine engine;
    AudioModel& audio;
};

// --- LevelAmbientSound ---

class Ambience : public LevelSound {
  protected:
    // The camera is moved and turned, so that attaching the ambience without converting its
    // position would visibly shift it.
    Ambience() {
        camera = engine.scene().create_object("MainCameraGame");
        camera->set_position(Vec3(10.0f, 2.0f, 0.0f));
        camera->set_rotation(euler_degrees(Vec3(0.0f, 90.0f, 0.0f)));
        ambience = engine.scene().create_object("AmbientWind");
        ambience->set_position(Vec3(3.0f, 4.0f, 5.0f));
        ambient = ambience->add_component<LevelAmbientSound>();
    }
    Object* camera = nullptr;
    Object* ambience = nullptr;
    LevelAmbientSound* ambient = nullptr;
};

TEST_F(Ambience, WithTheGameSoundOnItRidesWithTheCameraFromWhereItStood) {
    flags::Menu_zv.AudioSound_Volume = 1.0f;
    // The handle tells whether the object still exists, where a raw pointer would simply dangle.
    ObjectHandle handle(ambience);
    engine.frame();
    ASSERT_TRUE(handle);
    EXPECT_EQ(ambience->parent(), camera);
    EXPECT_EQ(ambient->Cameralevel.get(), camera);
    Vec3 p = ambience->position();
    EXPECT_NEAR(glm::length(p - Vec3(3.0f, 4.0f, 5.0f)), 0.0f, 1e-4f) << "keeps its world position";
    // Moving the parent by 7 along world z carries the child from z 5 to z 12, whatever the
    // camera's rotation.
    camera->set_position(camera->position() + Vec3(0.0f, 0.0f, 7.0f));
    EXPECT_NEAR(glm::length(ambience->position() - Vec3(3.0f, 4.0f, 12.0f)), 0.0f, 1e-4f);
}

// A new object is needed for each volume because the component decides once, at its start. The
// 0.999 shows that nearly full does not count as on.
TEST_F(Ambience, WithTheGameSoundAnythingButExactlyOnItIsRemoved) {
    for (float volume : {0.0f, 0.5f, 0.999f}) {
        Object* o = engine.scene().create_object("Ambient");
        o->add_component<LevelAmbientSound>();
        ObjectHandle handle(o);
        flags::Menu_zv.AudioSound_Volume = volume;
        engine.frame();
        EXPECT_FALSE(handle) << volume;
    }
}

// With Audios set, the named object is removed and the component's own object stays. With it
// unset, as in the test above, the component's own object goes.
TEST_F(Ambience, ItRemovesTheObjectNamedInAudios) {
    Object* speaker = engine.scene().create_object("Speaker");
    ambient->Audios = speaker;
    ObjectHandle speaker_handle(speaker), own(ambience);
    flags::Menu_zv.AudioSound_Volume = 0.0f;
    engine.frame();
    EXPECT_FALSE(speaker_handle);
    EXPECT_TRUE(own);
}

TEST_F(Ambience, WithoutAGameCameraItStaysWhereItIs) {
    engine.destroy(camera);
    engine.frame();  // gone before the ambience starts
    // The fixture's ambience has already started in the frame above, so a second one is needed to
    // start without a camera.
    auto* late = engine.scene().create_object("Late")->add_component<LevelAmbientSound>();
    flags::Menu_zv.AudioSound_Volume = 1.0f;
    engine.frame();
    EXPECT_EQ(late->object().parent(), nullptr);
    EXPECT_TRUE(
        engine.log().contains("LevelAmbientSound on 'Late': no game camera \"MainCameraGame\"; the "
                              "ambience stays where it is"));
}

// --- OnOffSounds_zv ---

class SoundSwitch : public LevelSound {
  protected:
    // The writer and the switch share one object, and the writer sets its volume anew in every
    // update.
    SoundSwitch() {
        Object* o = engine.scene().create_object("MainCameraGame");
        writer = o->add_component<VolumeWriter>();
        o->add_component<OnOffSounds_zv>()->Music_Listern = o;
    }
    VolumeWriter* writer = nullptr;
};

TEST_F(SoundSwitch, OffHoldsTheMasterVolumeAtZeroAfterEveryFramesUpdates) {
    flags::Menu_zv.Sounds_ON_OFF = kSwitchOff;
    // A stored volume above zero proves that the silence comes from the switch and not from the
    // store.
    key::SoundAllVolume.write(engine.prefs(), 0.6f);
    for (int i = 0; i < 3; ++i) {
        engine.frame();
        EXPECT_EQ(audio.master_volume(), 0.0f);
    }
}

TEST_F(SoundSwitch, OnHoldsThePlayersTotalVolumeAndFollowsTheSlider) {
    flags::Menu_zv.Sounds_ON_OFF = kSwitchOn;
    key::SoundAllVolume.write(engine.prefs(), 0.4f);
    engine.frame();
    EXPECT_FLOAT_EQ(audio.master_volume(), 0.4f) << "not full volume over the player's choice";
    // The key is read again each frame, so a new value counts without a restart of the component.
    key::SoundAllVolume.write(engine.prefs(), 0.65f);  // the in-level slider moved
    engine.frame();
    EXPECT_FLOAT_EQ(audio.master_volume(), 0.65f);
}

TEST_F(SoundSwitch, OnWithoutAStoredVolumeIsFullVolume) {
    flags::Menu_zv.Sounds_ON_OFF = kSwitchOn;
    engine.frame();
    EXPECT_EQ(audio.master_volume(), 1.0f);
    // Above the range, so it must come out as 1.0 and not reach the audio model as 3.0.
    key::SoundAllVolume.write(engine.prefs(), 3.0f);  // a damaged store
    engine.frame();
    EXPECT_EQ(audio.master_volume(), 1.0f);
}

TEST_F(SoundSwitch, AnyOtherValueLeavesTheMasterVolumeAlone) {
    // Neither on nor off, so the switch writes nothing and the 0.3 set by the writer stands.
    flags::Menu_zv.Sounds_ON_OFF = 2;
    writer->volume = 0.3f;
    engine.frame();
    EXPECT_FLOAT_EQ(audio.master_volume(), 0.3f);
}

}  // namespace
}  // namespace zv
