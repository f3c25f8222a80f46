#pragma once
// PanoramaLink: the application's link to the outside panorama program, its QPXRequestServer.
#include "src/actions/QPXRequestServer.h"
#include "src/app/AppSeams.h"

class PanoramaLink : public PanoramaLinkSeam {
public:
    explicit PanoramaLink(const LocalMachine& machine) : m_server(machine) {}

    void Reset() override { m_server.ClearPending(); }
    QPXRequestServer& GetServer() { return m_server; }

private:
    QPXRequestServer m_server;
};
