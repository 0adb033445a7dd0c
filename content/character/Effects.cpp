/*
 * Creates the particle systems that go with the reactions and returns references to them. Each
 * effect is described by a Burst, which Make turns into a child object with a configured
 * ParticleSystem. Three hang from the room and stay put, while three hang from the figure's mouth
 * or face and move with it, so the figure has to be built first. The last task's system is then
 * adjusted further, because it is a short burst started on request rather than a stream that runs
 * while its object is active.
 */
#include "content/character/Effects.h"

#include "content/character/Figure.h"
#include "content/character/ParticlePictures.h"
#include "content/character/Parts.h"
#include "ending/AutoPlayParticleOnEnable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/ParticleSystem.h"

namespace content::character {

using namespace engine;

namespace {

// One above the figure's highest order, the bolt's 13 + 2 = 15 in Figure.cpp. Raising the orders
// there means raising this too, or parts of the figure will cover the effects.
constexpr int kEffectOrder = 16;
// Above the room's wall, below her every part.
constexpr int kBehindFigureOrder = 0;

// Settings of one emitter, filled in with designated initialisers: the fields must be named in the
// order declared here, and those left out keep their defaults.
struct Burst {
    const char* name;
    // Relative to the parent, so for the sprays it is an offset from the mouth or face joint.
    Vector3 at;
    /// Degrees about the view axis: the particles leave along the object's up.
    float turn = 0;
    Color color = Color::white();
    float lifetime = 1;
    float speed = 1;
    float size = 0.2f;
    float gravity = 0;
    float rate = 10;
    ParticleShape shape;
    // When empty, Make leaves the system's texture as it is, and the particles rely on their
    // colour alone.
    PixelBuffer picture;
};

// Takes the burst by value so that its pixels can be moved into the texture. The returned
// component is still open to changes, which is how the last task's burst gets its own order and
// timing.
ParticleSystem& Make(GameObject& parent, Burst burst, bool active) {
    GameObject& o = GameObject::Create(burst.name, parent);
    o.layer = CharacterLayer();
    o.transform().SetLocalPosition(burst.at);
    o.transform().SetLocalEulerAngles({0, 0, burst.turn});
    auto ps = o.AddComponent<ParticleSystem>();
    ps->startColor = burst.color;
    ps->startLifetime = burst.lifetime;
    ps->startSpeed = burst.speed;
    ps->startSize = burst.size;
    ps->gravityModifier = burst.gravity;
    ps->rateOverTime = burst.rate;
    ps->shape = burst.shape;
    ps->fadeOut = true;
    ps->sortingOrder = kEffectOrder;
    // Well above what the streams need: rate times lifetime gives 30 * 5 = 150 live snowflakes,
    // and fewer for the others. A higher rate or a longer life should be checked against this cap.
    ps->maxParticles = 400;
    if (!burst.picture.Empty()) ps->texture = ImageTexture::Make(std::move(burst.picture));
    // Effects that wait inactive start as soon as they are turned on; the last task's sparkles
    // are played by the handler.
    if (!active) o.AddComponent<ending::AutoPlayParticleOnEnable>();
    o.SetActive(active);
    return *ps;
}

// With the default radius of 0 all particles leave from a single point, as the cheese does.
ParticleShape Cone(float angle, float radius = 0) {
    ParticleShape s;
    s.type = ParticleShapeType::Cone;
    s.angle = angle;
    s.radius = radius;
    return s;
}

// A thin strip centred on the emitter: a width of 7 reaches 3.5 units to each side, and the height
// of 0.3 staggers the starting heights a little.
ParticleShape Ceiling(float width) {
    ParticleShape s;
    s.type = ParticleShapeType::Box;
    s.boxSize = {width, 0.3f, 0};
    return s;
}

}  // namespace

Effects BuildEffects(GameObject& room, const Figure& figure) {
    Effects fx;
    ParticleSystem& last = Make(room,
                                {.name = "LastTaskEffect",
                                 .at = {0, 2.2f, 0},
                                 .lifetime = 1.6f,
                                 .speed = 7,
                                 .size = 0.45f,
                                 .gravity = 0.7f,
                                 .rate = 160,
                                 .shape = Cone(70, 0.4f),
                                 .picture = SparklePicture()},
                                true);
    // A burst, started by the handler. It fans out from behind her, so it frames the face
    // she drinks with rather than covering it.
    last.sortingOrder = kBehindFigureOrder;
    // The object is active from the start, so without this the sparkles would play at once instead
    // of waiting for the handler.
    last.playOnAwake = false;
    last.looping = false;
    // At 160 particles a second this gives about 80 sparkles, the last of them gone 0.5 + 1.6 =
    // 2.1 seconds after the start.
    last.duration = 0.5f;
    fx.lastTask = Ref<ParticleSystem>(last);
    // Snow and coins fall from above the view: their boxes emit along -y once turned over.
    fx.ice = Ref<ParticleSystem>(Make(room,
                                      {.name = "IceFrozenEffect",
                                       .at = {0, 6.5f, 0},
                                       .turn = 180,
                                       .lifetime = 5,
                                       .speed = 1.4f,
                                       .size = 0.4f,
                                       .gravity = 0.05f,
                                       .rate = 30,
                                       .shape = Ceiling(7),
                                       .picture = SnowflakePicture()},
                                      false));
    // Speed and lifetime are matched to the height of the box: even without gravity a coin falls 2
    // * 3.5 = 7 units, from 6.5 to -0.5, and a snowflake 1.4 * 5 = 7 as well. Shortening either
    // one can make them vanish in mid-air.
    fx.gold = Ref<ParticleSystem>(Make(room,
                                       {.name = "GoldRain",
                                        .at = {0, 6.5f, 0},
                                        .turn = 180,
                                        .lifetime = 3.5f,
                                        .speed = 2,
                                        .size = 0.45f,
                                        .gravity = 0.35f,
                                        .rate = 34,
                                        .shape = Ceiling(7),
                                        .picture = CoinPicture()},
                                       false));
    // Dereferenced without a check, as is faceJoint below, so the figure must come complete from
    // BuildFigure.
    GameObject& mouth = *figure.mouth;
    // Turned 105 degrees from straight up, the jet points 15 degrees below the horizontal.
    fx.vomit = Ref<ParticleSystem>(Make(mouth,
                                        {.name = "VFXVomit",
                                         .at = {0.1f, 0, 0},
                                         .turn = -105,
                                         .color = {0.6f, 0.82f, 0.2f, 1},
                                         .lifetime = 1.1f,
                                         .speed = 4.5f,
                                         .size = 0.28f,
                                         .gravity = 1.1f,
                                         .rate = 70,
                                         .shape = Cone(12, 0.05f),
                                         .picture = {}},
                                        false));
    // Turned only 60 degrees from up, to the same side as the jet above, so the pieces start 30
    // degrees above the horizontal and then drop in an arc.
    fx.cheese = Ref<ParticleSystem>(Make(mouth,
                                         {.name = "VFXVomitCheese",
                                          .at = {0.1f, 0, 0},
                                          .turn = -60,
                                          .lifetime = 1.6f,
                                          .speed = 5,
                                          .size = 0.6f,
                                          .gravity = 0.9f,
                                          .rate = 24,
                                          .shape = Cone(20),
                                          .picture = CheesePicture()},
                                         false));
    // Tears spurt both ways from the eyes.
    fx.crying = Ref<ParticleSystem>(Make(*figure.faceJoint,
                                         {.name = "VFXCrying",
                                          .at = {0, -0.1f, 0},
                                          .lifetime = 1.1f,
                                          .speed = 3.2f,
                                          .size = 0.22f,
                                          .gravity = 0.8f,
                                          .rate = 40,
                                          .shape = Cone(75, 0.3f),
                                          .picture = DropPicture()},
                                         false));
    return fx;
}

}  // namespace content::character
