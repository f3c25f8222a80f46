#pragma once
// Disc and card labels from the desktop's disk service (udisks2 on the system bus).

// Installs the service as the drive layer's label source when the system bus answers; FALSE
// (and the label links and volume ids alone) when it does not.
bool InstallUDisksLabelService();
