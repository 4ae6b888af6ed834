/*
 * Integrates a system of rate equations from t = 0 with CVODE's BDF method, and separately asks
 * hooks which components or attributes they flag, printing each answer. The caller fills the state
 * and absolute tolerances first, because the first advance builds the integrator from them; later
 * advances continue from where it stopped.
 */
#include "examples/host/batch.h"

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

#include <cstdio>

#include "host/corvik.h"

namespace demo {
namespace {

SUNContext context(void* p) { return static_cast<SUNContext>(p); }
N_Vector vector(void* p) { return static_cast<N_Vector>(p); }

}  // namespace

Batch::Batch(std::size_t n, double rtol, Rates rates) : n_(n), rtol_(rtol), rates_(std::move(rates)) {
  SUNContext ctx = nullptr;
  SUNContext_Create(nullptr, &ctx);
  ctx_ = ctx;
  const auto m = static_cast<sunindextype>(n);
  y_ = N_VNew_Serial(m, ctx);
  abstol_ = N_VNew_Serial(m, ctx);
  N_VConst(0.0, vector(y_));
  N_VConst(0.0, vector(abstol_));
}

// The integrator goes first because it refers to the solver, matrix and vectors, and the context
// last because they were all created in it.
Batch::~Batch() {
  if (cvode_) CVodeFree(&cvode_);
  if (solver_) SUNLinSolFree(static_cast<SUNLinearSolver>(solver_));
  if (matrix_) SUNMatDestroy(static_cast<SUNMatrix>(matrix_));
  N_VDestroy(vector(abstol_));
  N_VDestroy(vector(y_));
  SUNContext_Free(reinterpret_cast<SUNContext*>(&ctx_));
}

double* Batch::y() { return N_VGetArrayPointer(vector(y_)); }
double* Batch::abstol() { return N_VGetArrayPointer(vector(abstol_)); }
// CVODE copies the tolerances during the first advance, so a later change does not reach it.
void Batch::abstol(double all) { N_VConst(all, vector(abstol_)); }

bool Batch::advance(double tout, double& t) {
  if (!cvode_) {
    const auto m = static_cast<sunindextype>(n_);
    cvode_ = CVodeCreate(CV_BDF, context(ctx_));
    CVodeInit(cvode_,
              [](sunrealtype, N_Vector y, N_Vector dy, void* self) {
                static_cast<Batch*>(self)->rates_(N_VGetArrayPointer(y), N_VGetArrayPointer(dy));
                return 0;
              },
              0.0, vector(y_));
    CVodeSVtolerances(cvode_, rtol_, vector(abstol_));
    // The rate callback gets its Batch back through this pointer, so the object must keep its
    // address from here on.
    CVodeSetUserData(cvode_, this);
    matrix_ = SUNDenseMatrix(m, m, context(ctx_));
    solver_ = SUNLinSol_Dense(vector(y_), static_cast<SUNMatrix>(matrix_), context(ctx_));
    CVodeSetLinearSolver(cvode_, static_cast<SUNLinearSolver>(solver_), static_cast<SUNMatrix>(matrix_));
    // The limit applies to each advance, not to the whole run.
    CVodeSetMaxNumSteps(cvode_, 100000);
  }
  return CVode(cvode_, tout, vector(y_), &t, CV_NORMAL) >= 0;
}

long Batch::steps() const {
  long steps = 0;
  if (cvode_) CVodeGetNumSteps(cvode_, &steps);
  return steps;
}

std::string attribute_name(hostsim::i32 c, hostsim::i32 a) {
  hostsim::i32 words[2];
  CVK_CAID(0, c, a, words);
  std::string name(reinterpret_cast<const char*>(words), 8);
  // An all-blank name becomes empty: find_last_not_of returns npos, and npos + 1 wraps to 0.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::vector<hostsim::i32> hooked_components(ComponentHook hook, hostsim::i32 k, hostsim::i32 r) {
  std::vector<hostsim::i32> flagged;
  for (hostsim::i32 c = 1; c <= hostsim::ncomp(); ++c) {
    // Cleared before each call, so a hook that leaves it alone counts as a no.
    hostsim::i32 flag = 0;
    hook(k, r, c, flag);
    std::printf("  %s %s", hostsim::component_info(c).id.c_str(), flag == 1 ? "yes" : "no");
    if (flag == 1) flagged.push_back(c);
  }
  return flagged;
}

std::vector<std::string> hooked_attributes(AttributeHook hook, hostsim::i32 k, hostsim::i32 r,
                                           hostsim::i32 c, const char* otherwise) {
  std::vector<std::string> flagged;
  // No count bounds this loop; the first blank name ends it.
  for (hostsim::i32 a = 1;; ++a) {
    const std::string name = attribute_name(c, a);
    if (name.empty()) break;
    hostsim::i32 flag = 0;
    hook(k, r, 0, 0, c, a, flag);
    std::printf("  %s %s", name.c_str(), flag == 1 ? "rate" : otherwise);
    if (flag == 1) flagged.push_back(name);
  }
  return flagged;
}

}  // namespace demo
