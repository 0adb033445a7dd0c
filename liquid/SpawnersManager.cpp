/*
 * Keeps a table of liquid styles as parallel lists, where one index means the same spawner in each
 * list, and uploads it to the spawners' materials. ChangeSpawnerValues is the main way in: it
 * makes sure the manager exists, finds or registers the spawner, refreshes its entry and loads its
 * material. DeleteSpawnerValues takes an entry out again. When forceToClearColorBuffers is set,
 * Update rebuilds the whole table from the spawners it finds.
 */
#include "liquid/SpawnersManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/graphics/Camera.h"
#include "liquid/FluidRenderer.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/ResizeQuadEffectController.h"

namespace liquid {

using namespace engine;

namespace {

bool Differs(Color a, Color b) {
    Color d = a - b;
    // The limit is on the squared distance, so colours count as different from a distance of
    // 0.00001 upwards.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a >= 1e-10f;
}

float Multiplier(const Hydrell_Spawner& s) {
    // Both values share one slot in the table: the two refracting types send Intensity, the others
    // AlphaStroke.
    bool refracting =
        s.HydrellType == EnumTypes::Refracting || s.HydrellType == EnumTypes::Refract_Glossy;
    return refracting ? s.Intensity : s.AlphaStroke;
}

template <class T>
std::vector<T> Padded(const std::vector<T>& list, T filler) {
    // The result has the same length however many spawners exist: with ten slots, three spawners
    // give three values and seven fillers, and entries past the tenth are dropped.
    std::vector<T> out(static_cast<size_t>(SpawnersManager::kMaxStyles), filler);
    std::copy_n(list.begin(), std::min(list.size(), out.size()), out.begin());
    return out;
}

}  // namespace

void SpawnersManager::Initialize(Color color) {
    // The colour matters only to the call that creates the manager; later calls leave here and
    // FresnelColor stays as it is.
    if (instance) return;
    if (GameObject* old = GameObject::Find(kObjectName)) {
        // Removed at once rather than later, so the name is free before the new holder is created
        // under it.
        DestroyImmediate(*old);
    } else {
        for (SpawnersManager* stray : FindObjectsOfType<SpawnersManager>(true))
            DestroyImmediate(stray->gameObject());
    }
    GameObject& holder = GameObject::Create(kObjectName);
    Ref<SpawnersManager> manager = holder.AddComponent<SpawnersManager>();
    if (!manager) return;
    manager->FresnelColor = color;
    manager->ClearLists();
    // Published last, when the colour and the empty lists are in place.
    instance = manager;
}

// The lists are emptied together because they share one index. HashID values held by spawners are
// out of date afterwards, until ChangeSpawnerValues looks each spawner up again.
void SpawnersManager::ClearLists() {
    spawnersID.clear();
    FillColorByID.clear();
    CuttOffByID.clear();
    MultiplierByID.clear();
    FresnelColorByID.clear();
    StyleByID.clear();
    LensSizeByID.clear();
    MagnitudeByID.clear();
    SpeedByID.clear();
    GlossOffsetByID.clear();
}

void SpawnersManager::RegisterSpawner(Hydrell_Spawner& spawner) {
    // The material tells liquids apart by fill colour, so two spawners never share one.
    bool taken = std::any_of(FillColorByID.begin(), FillColorByID.end(), [&](Color c) {
        // Alpha is left out of the comparison, and a channel matches within 0.01: 0.500 and 0.505
        // count as the same.
        return std::fabs(c.r - spawner.FillColor.r) < 0.01f &&
               std::fabs(c.g - spawner.FillColor.g) < 0.01f &&
               std::fabs(c.b - spawner.FillColor.b) < 0.01f;
    });
    if (taken) {
        auto channel = [] { return (Random::Value() > 0.5f ? 0.01f : -0.01f) + Random::Value(); };
        float r = channel();
        float g = channel();
        float b = channel();
        // Overwrites the spawner's own colour, so WriteEntry below stores the replacement. Alpha
        // becomes 0.9 whatever it was before.
        spawner.FillColor = Color(r, g, b, 0.9f);
    }
    spawnersID.push_back(spawner.GetHashCode());
    // Placeholders only: every list has to grow by one first, because WriteEntry assigns by index
    // and does not append.
    FillColorByID.push_back({});
    CuttOffByID.push_back(0);
    MultiplierByID.push_back(0);
    FresnelColorByID.push_back({});
    StyleByID.push_back(0);
    LensSizeByID.push_back(0);
    MagnitudeByID.push_back(0);
    SpeedByID.push_back(0);
    GlossOffsetByID.push_back(0);
    WriteEntry(spawnersID.size() - 1, spawner);
    // The index of the entry just added: the third spawner gets 2.
    spawner.HashID = static_cast<int>(spawnersID.size()) - 1;
}

// The index must be below the size of every list, since operator[] does not check it.
void SpawnersManager::WriteEntry(size_t i, const Hydrell_Spawner& s) {
    FillColorByID[i] = s.FillColor;
    CuttOffByID[i] = s.AlphaCutOff;
    MultiplierByID[i] = Multiplier(s);
    FresnelColorByID[i] = s.StrokeColor;
    StyleByID[i] = static_cast<float>(static_cast<int>(s.HydrellType));
    LensSizeByID[i] = s.LensMag;
    MagnitudeByID[i] = s.Distortion;
    SpeedByID[i] = s.DistortionSpeed;
    GlossOffsetByID[i] = s.GlossOffset;
}

void SpawnersManager::ChangeSpawnerValues(Hydrell_Spawner& spawner) {
    Initialize(spawner.StrokeColor);
    SpawnersManager& m = *instance;
    auto found = std::find(m.spawnersID.begin(), m.spawnersID.end(), spawner.GetHashCode());
    // The position is looked up afresh because a deletion shifts the entries behind it. After
    // index 1 of three is removed, the last spawner sits at 1 while its HashID still says 2.
    if (found != m.spawnersID.end())
        spawner.HashID = static_cast<int>(found - m.spawnersID.begin());
    else
        m.RegisterSpawner(spawner);
    // Must come before the cast below, where a negative index would turn into a huge one.
    if (spawner.HashID < 0) {
        Log::Error("No set up arrays");
        return;
    }
    m.WriteEntry(static_cast<size_t>(spawner.HashID), spawner);
    m.LoadMaterial(spawner);
}

void SpawnersManager::LoadMaterial(Hydrell_Spawner& spawner) const {
    Material* material = spawner.WaterMaterial.get();
    // Only this spawner's material receives the table; a spawner with a different material gets it
    // in its own call.
    if (material == nullptr) return;
    const Color black = Color::black();
    material->SetColorArray("_colors", Padded(FillColorByID, black));
    material->SetFloatArray("_cutoffs", Padded(CuttOffByID, -1.0f));
    material->SetFloatArray("_multipliers", Padded(MultiplierByID, -1.0f));
    material->SetColorArray("_fresnels", Padded(FresnelColorByID, black));
    material->SetFloatArray("_styles", Padded(StyleByID, -1.0f));
    material->SetFloatArray("_lens", Padded(LensSizeByID, -1.0f));
    material->SetFloatArray("_mags", Padded(MagnitudeByID, -1.0f));
    material->SetFloatArray("_speeds", Padded(SpeedByID, -1.0f));
    material->SetFloatArray("_glossOffset", Padded(GlossOffsetByID, -1.0f));
    // Lets the shader's loop end at the table's last entry instead of running all ten.
    material->SetFloat("_styleCount", static_cast<float>(std::min(
                                          CuttOffByID.size(), static_cast<size_t>(kMaxStyles))));
    // The type of this one spawner, while "_styles" above carries the type of each table entry.
    material->SetFloat("_toon", static_cast<float>(static_cast<int>(spawner.HydrellType)));
    material->SetFloat("useMultipleStylesPerScene", useMultipleStylesPerScene ? 1.0f : 0.0f);
    material->SetFloat("isGammaColor", ColorSpaceGamma ? 1.0f : 0.0f);
}

void SpawnersManager::DeleteSpawnerValues(Hydrell_Spawner& spawner) {
    SpawnersManager* m = instance.Get();
    // Does not call Initialize, so removing a spawner never creates a manager.
    if (m == nullptr) return;
    auto found = std::find(m->spawnersID.begin(), m->spawnersID.end(), spawner.GetHashCode());
    if (found == m->spawnersID.end()) return;
    // Taken before the first erase, which invalidates the iterator. The same offset then serves
    // the other lists and keeps them aligned.
    auto i = found - m->spawnersID.begin();
    m->spawnersID.erase(found);
    m->FillColorByID.erase(m->FillColorByID.begin() + i);
    m->CuttOffByID.erase(m->CuttOffByID.begin() + i);
    m->MultiplierByID.erase(m->MultiplierByID.begin() + i);
    m->FresnelColorByID.erase(m->FresnelColorByID.begin() + i);
    m->StyleByID.erase(m->StyleByID.begin() + i);
    m->LensSizeByID.erase(m->LensSizeByID.begin() + i);
    m->MagnitudeByID.erase(m->MagnitudeByID.begin() + i);
    m->SpeedByID.erase(m->SpeedByID.begin() + i);
    m->GlossOffsetByID.erase(m->GlossOffsetByID.begin() + i);
}

void SpawnersManager::SetSorting(int id) {
    Initialize(Color::white());
    SpawnersManager& m = *instance;
    // The name search runs only while the handle is empty; "EffectQuad" is the name
    // RebuildTextures gives to a controller it creates.
    if (!m.quadEffect) {
        if (GameObject* quad = GameObject::Find("EffectQuad"))
            m.quadEffect = quad->GetComponent<ResizeQuadEffectController>();
    }
    if (ResizeQuadEffectController* q = m.quadEffect.Get()) q->SetSorting(id);
}

void SpawnersManager::SetFresnelColor(Color color) {
    Initialize(color);
    SpawnersManager& m = *instance;
    if (!m.fresnelCamera) {
        if (GameObject* camera = GameObject::Find(FluidRenderer::kEffectCameraName))
            m.fresnelCamera = camera->GetComponent<Camera>();
    }
    // Changes the spawners' fields only. The table and the materials take the new colour when
    // ChangeSpawnerValues next runs for each spawner.
    for (Hydrell_Spawner* s : FindObjectsOfType<Hydrell_Spawner>(true)) s->StrokeColor = color;
    m.FresnelColor = color;
    if (Camera* camera = m.fresnelCamera.Get())
        camera->backgroundColor = {color.r, color.g, color.b, 0};
}

void SpawnersManager::Update() {
    if (!forceToClearColorBuffers) return;
    // Lowered before the work, so one request causes one rebuild.
    forceToClearColorBuffers = false;
    ClearLists();
    std::vector<Hydrell_Spawner*> spawners = FindObjectsOfType<Hydrell_Spawner>();
    // Every spawner found is registered again, so indices follow the search order and may differ
    // from the earlier ones.
    for (Hydrell_Spawner* s : spawners) ChangeSpawnerValues(*s);
    bool multiple = false;
    if (!spawners.empty()) {
        // Comparing with the first is enough: if all of them equal it, they equal each other. No
        // spawners, or just one, gives false. FillColor is not compared, so liquids that differ
        // only in fill still count as one style.
        const Hydrell_Spawner& first = *spawners[0];
        for (const Hydrell_Spawner* s : spawners) {
            if (s->GlossOffset != first.GlossOffset ||
                s->DistortionSpeed != first.DistortionSpeed || s->Distortion != first.Distortion ||
                s->Intensity != first.Intensity || s->AlphaCutOff != first.AlphaCutOff ||
                Differs(s->StrokeColor, first.StrokeColor) ||
                Differs(s->TintColor, first.TintColor) || s->HydrellType != first.HydrellType)
                multiple = true;
        }
    }
    useMultipleStylesPerScene = multiple;
}

}  // namespace liquid
