/*
 * Runner keeps references to a caller's Env and integer store, handed over in Services; both must
 * outlive it.
 */
#pragma once

namespace quorvane {

struct Env {
    int paths = 0;
    int *scheduler = nullptr;
};

class Runner {
public:
    struct Services {
        const Env &env;
        int &store;
    };
    explicit Runner(Services services);
    void go();
    int probe() const { return m_env.paths; }
    int used() const;

private:
    const Env &m_env;
    int &m_store;
};

} // namespace quorvane
