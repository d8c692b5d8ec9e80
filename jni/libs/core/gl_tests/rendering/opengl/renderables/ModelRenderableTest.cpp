/*
 * Covers a model's way from faces and meshes to vertex buffers and then to pixels. Small models
 * are built by hand or loaded from Q3D bytes written in memory, turned into buffers directly or
 * drawn on a stage, and compared by buffer contents, bounding box or colour. The later tests deal
 * with per-node material overrides, inconsistent models, and renderables that are replaced on one
 * thread while another draws, where GL objects are released only by the context's pending tasks.
 */
#include <atomic>
#include <thread>

#include "core/model/loader/q3d/Q3DLoader.h"
#include "core/rendering/opengl/renderables/ModelRenderable.h"
#include "core/scenegraph/modifiers/MaterialModifier.h"
#include "ostrium/io/MemoryPtrReader.h"
#include "rendering/StageTest.h"
#include "testkit/Q3DWriter.h"

namespace core::rendering::opengl::renderables {
namespace {

using model::Model;
using testing::ElementsAre;
using zembrit::io::MemoryPtrReader;
namespace q3d = testkit::q3d;

// The reader works on the local byte buffer, which therefore has to live until load() has
// returned.
std::shared_ptr<Model> load(const q3d::File& file) {
  const q3d::Bytes bytes = file.bytes();
  MemoryPtrReader reader(bytes.data(), static_cast<int>(bytes.size()));
  auto model = make_shared<Model>();
  model::loader::q3d::Q3DLoader<MemoryPtrReader>().load(reader, *model);
  return model;
}

/// Fills the view.
std::shared_ptr<Model> square(const model::MaterialBase& material) {
  auto model = load(q3d::grid(1));
  for (auto& vertex : model->vertices) vertex *= 2;
  model->materials = {material};
  return model;
}

/// Four columns of two faces each. The first belongs to no mesh; then green, red, green.
std::shared_ptr<Model> stripes() {
  auto model = make_shared<Model>();
  for (const float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
    model->vertices.insert(model->vertices.end(), {{x, -1, 0}, {x, 1, 0}});
  }
  // Vertices alternate bottom and top, so column i uses i to i + 3. Both triangles run
  // counter-clockwise, which makes their normals point along +z.
  for (int i = 0; i < 8; i += 2) {
    model->faces.insert(model->faces.end(), {{{i, i + 2, i + 1}}, {{i + 1, i + 2, i + 3}}});
  }
  model->materials = {colored(colors::red), colored(colors::green)};
  model->materials[0].name_ = "red";
  // A mesh is given as face count, first face and material index. Faces 0 and 1 appear in none, so
  // the leftmost column must stay black.
  model->meshes = {{2, 2, 1}, {2, 4, 0}, {2, 6, 1}};
  return model;
}

// Expects a surface eight pixels wide, where each column takes two; the top and bottom rows show
// that the columns reach full height.
void expectStripes(const host::GLSurface& surface) {
  for (const int y : {0, 7}) {
    EXPECT_THAT((std::array{surface.pixel(1, y), surface.pixel(3, y), surface.pixel(5, y),
                            surface.pixel(7, y)}),
                ElementsAre(IsRgb(0, 0, 0), IsRgb(0, 255, 0), IsRgb(255, 0, 0), IsRgb(0, 255, 0)));
  }
}

TEST(MeshBuffers, CornersShareAVertexOnlyWhenAllTheirIndicesAgree) {
  const auto cube = load(q3d::cube());
  const MeshBuffers indexed = buildMeshBuffers(*cube, true);
  const MeshBuffers plain = buildMeshBuffers(*cube, false);
  // A cube has 12 faces and so 36 corners. The two triangles of a side share two corners, leaving
  // 4 vertices for each of 6 sides; corners of different sides are not merged.
  EXPECT_EQ(indexed.vertices.size(), 24u);
  ASSERT_EQ(indexed.indices.size(), 36u);
  ASSERT_EQ(plain.vertices.size(), 36u);
  EXPECT_TRUE(plain.indices.empty());
  for (int i = 0; i < 36; ++i) {
    // Following an index has to lead to the same vertex that the plain form stores at that corner.
    const SurfaceVertex &a = indexed.vertices.at(indexed.indices[i]), &b = plain.vertices[i];
    EXPECT_EQ(std::tie(a.position, a.normal, a.textureCoord),
              std::tie(b.position, b.normal, b.textureCoord));
  }
  // On a flat grid the corners agree everywhere, so one vertex per grid point is left.
  EXPECT_EQ(buildMeshBuffers(*load(q3d::grid(100)), true).vertices.size(), 101u * 101);
}

TEST(MeshBuffers, MeshesOfOneMaterialFormOneRange) {
  const MeshBuffers packed = buildMeshBuffers(*stripes(), true);
  ASSERT_EQ(packed.ranges.size(), 2u);
  // Ranges follow the order of the materials, not of the meshes: red comes first although its mesh
  // is second.
  EXPECT_EQ(packed.ranges[0].bounds, (scenegraph::AABB{{0, -1, 0}, {0.5f, 1, 0}}));
  EXPECT_EQ(packed.ranges[1].faceCount, 4);
  // The two green meshes add up to four faces, and their box spans the red column between them. It
  // starts at -0.5 because the column without a mesh doesn't count.
  EXPECT_EQ(packed.ranges[1].bounds, (scenegraph::AABB{{-0.5f, -1, 0}, {1, 1, 0}}));
  // stripes() gives neither texture coordinates nor normals, so these are the values that get
  // filled in.
  EXPECT_THAT(packed.vertices[0].textureCoord, ElementsAre(0, 1));
  EXPECT_THAT(packed.vertices[0].normal, ElementsAre(0, 0, 1));
}

TEST(ModelWithoutWideIndices, DrawsTheSamePicture) {
  testkit::withoutGLExtension("GL_OES_element_index_uint", [](testkit::GLCanvas& canvas) {
    testkit::Stage stage;
    stage.add(make_shared<ModelRenderable>(stripes(), stage.shaderManager));
    stage.renderer.render(0);
    expectStripes(canvas.surface);
    // No index buffer may be in use here, as the picture has to come from plain vertices.
    EXPECT_EQ(testkit::glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
  });
}

class ModelTest : public StageTest {
 protected:
  std::shared_ptr<ModelRenderable> renderableOf(const std::shared_ptr<Model>& model) const {
    return make_shared<ModelRenderable>(model, shaderManager);
  }
};

TEST_F(ModelTest, DrawsEachMeshFromItsOwnFirstFaceAlsoAfterAResetOrALostSurface) {
  const auto model = renderableOf(stripes());
  // The box is known only once the model has been drawn.
  EXPECT_TRUE(boxOf(*model).isEmpty());
  add(model);
  draw();
  expectStripes(canvas->surface);
  EXPECT_EQ(boxOf(*model), (scenegraph::AABB{{-0.5f, -1, 0}, {1, 1, 0}}));

  model->reset();
  draw();
  expectStripes(canvas->surface);

  // Shaders and surface both go, and the model gets no reset() this time; it has to notice by
  // itself.
  shaderManager->clear();
  recreateSurface();
  draw();
  expectStripes(canvas->surface);
}

TEST_F(ModelTest, ShowsItsTextureUpright) {
  add(renderableOf(square(textured(fourColors()))));
  draw();
  expectFourColors(canvas->surface);
}

TEST_F(ModelTest, IsLitByItsSmoothNormals) {
  model::MaterialBase material = colored({0.5f, 0.25f, 0, 1});
  material.ambient_ = {0.2f, 0.2f, 0.2f, 1};
  material.specular_ = colors::black;
  material.lightingMode_ = model::LightingMode::Directional;
  add(renderableOf(square(material)), atDepth(-5));
  draw();
  // Diffuse light arrives in full and ambient adds 0.1 to each channel: 0.6, 0.35 and 0.1, times
  // 255. Black specular keeps a highlight out of the sum.
  EXPECT_THAT(center(), IsRgb(153, 89, 26));
}

TEST_F(ModelTest, HolesInItsTextureHideNothingBehindThem) {
  const auto holed = imageOf(2, 1, util::PixelFormat::RGBA8888, {255, 0, 0, 255, 255, 0, 0, 0});
  // Pass 250 draws the model before the blue quad behind it. If the transparent half wrote depth,
  // blue would be missing there.
  add(renderableOf(square(textured(holed.clone(true)))), atDepth(1),
      {make_shared<RenderPassModifier>(250)});
  add(quad(colored(colors::blue)));
  draw();
  EXPECT_THAT(pixel(0, 4), IsRgb(255, 0, 0));
  EXPECT_THAT(pixel(7, 4), IsRgb(0, 0, 255));
}

TEST_F(ModelTest, AnOverrideActsOnTheNamedMaterialOfItsOwnNodeOnly) {
  const auto model = renderableOf(stripes());
  const auto tint = make_shared<MaterialModifier>("red");
  const auto fade = make_shared<MaterialModifier>("red");
  // A name has to match as a whole; if a prefix were enough, this one would turn the column white.
  const auto stranger = make_shared<MaterialModifier>("re");
  tint->setDiffuseColor(colors::blue);
  stranger->setDiffuseColor(colors::white);
  // One renderable hangs on two nodes, shifted up and down by half the view. Row 0 shows the
  // overridden one and row 7 the other.
  add(model, translationMatrix(0, 1, 0), {tint, fade, stranger});
  add(model, translationMatrix(0, -1, 0));
  draw();
  EXPECT_THAT(pixel(5, 0), IsRgb(0, 0, 255));
  EXPECT_THAT(pixel(3, 0), IsRgb(0, 255, 0));
  EXPECT_THAT(pixel(5, 7), IsRgb(255, 0, 0));

  fade->setOpacity(0.5f);
  draw();
  // Both modifiers act together: blue from one, at the other's half opacity over black.
  EXPECT_THAT(pixel(5, 0), IsRgb(0, 0, 128));
  tint->setEnabled(false);
  fade->setEnabled(false);
  draw();
  expectStripes(canvas->surface);
}

TEST_F(ModelTest, OneThatPointsOutsideItsListsCostsNoOtherItsFrame) {
  // The square has one material, two faces and four vertices, so material 1, a third face and
  // vertex 4 are each just past the end.
  const std::function<void(Model&)> faults[] = {
      [](Model& model) { model.meshes[0].materialIndex = 1; },
      [](Model& model) { model.meshes[0].nrFaces = 3; },
      [](Model& model) { model.faces[1].vertexIndex[2] = 4; },
      [](Model& model) { model.faces[1].textureCoordIndex[0] = -2; },
      [](Model& model) { model.meshes.clear(); }};
  for (const auto& fault : faults) {
    const auto model = square(colored(colors::blue));
    fault(*model);
    // The faulty squares lie in front and would fill the view, so a single one that got drawn
    // would paint the stripes blue.
    add(renderableOf(model), atDepth(1));
  }
  add(renderableOf(stripes()));
  draw();
  expectStripes(canvas->surface);
}

TEST_F(ModelTest, CanBeReplacedAndDeletedByAnotherThreadWhileItIsDrawn) {
  const auto node = add(nullptr, atDepth(0), {make_shared<PickableModifier>()});
  std::atomic<int> frames = 0;
  std::atomic<bool> done = false;
  std::thread editor([&] {
    for (int i = 0; i < 50; ++i) {
      node->setRenderable(renderableOf(square(textured(fourColors()))));
      renderer.pick({0, 0}, 1);
      // Waits until a frame has ended since the swap, so that replacing and drawing really
      // alternate. The drawing loop must go on until done is set, or this would wait forever.
      for (const int seen = frames; frames == seen;) std::this_thread::yield();
    }
    done = true;
  });
  for (; !done; ++frames) draw();
  editor.join();

  draw();
  expectFourColors(canvas->surface);
  // The frame leaves the model's texture and vertex buffer bound, which is how the test learns
  // their names.
  const auto texture = static_cast<GLuint>(testkit::glInteger(GL_TEXTURE_BINDING_2D));
  const auto buffer = static_cast<GLuint>(testkit::glInteger(GL_ARRAY_BUFFER_BINDING));
  std::thread([&] { node->setRenderable(nullptr); }).join();
  draw();
  // Dropping the renderable deletes nothing yet; both names stay valid until the pending tasks run
  // on the thread that has the context.
  EXPECT_TRUE(glIsTexture(texture) && glIsBuffer(buffer));
  context()->runPendingTasks();
  EXPECT_FALSE(glIsTexture(texture) || glIsBuffer(buffer));
}

}  // namespace
}  // namespace core::rendering::opengl::renderables
