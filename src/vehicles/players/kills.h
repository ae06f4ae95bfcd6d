#pragma once

class OShip;

// On a server: scores a death, shows it and tells the clients. An attacker that is no ship scores nothing.
void ReportKill(int attacker, const OShip& victim);
