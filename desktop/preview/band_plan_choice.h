#pragma once
// The band plan the preview measures sweeps against: none, one of the
// built-in plans or a user's plan file, named as the profile's [Bands] Plan
// and lobeset2s1p --bands name them, so that the desktop and the command
// line read the same bands. The plots shade its bands and the coverage
// lines measure the previewed sweep against them; they observe this.

#include <QObject>
#include <QString>
#include <optional>
#include <string>

#include "bands/band_plan.h"

namespace lobeset::ui {

class BandPlanChoice : public QObject {
  Q_OBJECT

 public:
  explicit BandPlanChoice(QObject* parent = nullptr);

  // The plan named `name` (a built-in plan's key or a plan file's path, in
  // file-system bytes; nullopt: none), read now. One that cannot be read is
  // refused: the plan before stays, and problem() says why.
  void choose(const std::optional<std::string>& name);
  // The plan the profile names, read now. One that cannot be read stays
  // named, as the user left it (the profile keeps it), with no bands, and
  // problem() says why.
  void restore(const std::optional<std::string>& name);

  [[nodiscard]] const std::optional<std::string>& name() const { return m_name; }
  // Null for no plan, or one that could not be read.
  [[nodiscard]] const BandPlan* plan() const { return m_plan ? &*m_plan : nullptr; }
  // Why the plan chosen or restored last could not be read; empty when it was.
  [[nodiscard]] const QString& problem() const { return m_problem; }

 signals:
  void changed();

 private:
  std::optional<std::string> m_name;
  std::optional<BandPlan> m_plan;
  QString m_problem;
};

}  // namespace lobeset::ui
