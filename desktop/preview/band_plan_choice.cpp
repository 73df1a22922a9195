#include "band_plan_choice.h"

#include "bands/band_plan_file.h"
#include "base/status.h"
#include "desktop/preview/archive_name.h"

namespace lobeset::ui {
namespace {

QString ProblemText(const std::string& name, const Status& status) {
  return BandPlanChoice::tr("Band plan %1 not read: %2")
      .arg(DisplayPath(name), QString::fromStdString(Message(status)));
}

}  // namespace

BandPlanChoice::BandPlanChoice(QObject* parent) : QObject(parent) {}

void BandPlanChoice::choose(const std::optional<std::string>& name) {
  if (!name) {
    restore(std::nullopt);
    return;
  }
  Result<BandPlan> read = LoadBandPlan(*name);
  if (!read.ok()) {
    m_problem = ProblemText(*name, read.status());
    emit changed();
    return;
  }
  m_name = name;
  m_plan = std::move(read).value();
  m_problem.clear();
  emit changed();
}

void BandPlanChoice::restore(const std::optional<std::string>& name) {
  m_name = name;
  m_plan.reset();
  m_problem.clear();
  if (name) {
    Result<BandPlan> read = LoadBandPlan(*name);
    if (read.ok())
      m_plan = std::move(read).value();
    else
      m_problem = ProblemText(*name, read.status());
  }
  emit changed();
}

}  // namespace lobeset::ui
