// The runtime's per-frame costs: visiting many components and raising an
// event with many handlers.
#include <benchmark/benchmark.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

namespace {

// Measures two hot paths of the runtime: a whole engine frame over many objects with one component
// each, and one event invocation over many handlers. The work per component or handler is a single
// addition, so the result mostly reflects the dispatch around it.
class Spinner : public Component {
public:
    void Update() override { angle += 0.5f; }
    float angle = 0.0f;
};

void BM_FrameWithComponents(benchmark::State& state) {
    Engine engine;
    SceneManager::CreateScene("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        GameObject::Create("Spinner")->AddComponent<Spinner>();
    // One frame runs before the loop, so first-frame work for the new components is not measured.
    engine.Frame(0.02f);
    for (auto _ : state)
        engine.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Handler {
    int calls = 0;
    void OnStop(float, int) { ++calls; }
};

void BM_RaiseEventWithHandlers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Sized once and never grown: the event is given the address of each element, which a
    // reallocation would change.
    std::vector<Handler> handlers(static_cast<std::size_t>(count));
    Event<float, int> event;
    for (Handler& handler : handlers)
        event.Add(&handler, &Handler::OnStop);
    for (auto _ : state)
        event.Invoke(1.0f, 2);
    benchmark::DoNotOptimize(handlers.front().calls);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RaiseEventWithHandlers)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
