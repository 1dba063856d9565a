#pragma once

class TDataModule1;

// "Cálculo" of the page "Entrada de dados": the per-stratum totals and their
// plausibility verdict, the totals of all strata, then each stratum's indices
// and the shares of the container classes. The three passes are one database
// transaction: a failure part-way leaves every table as it was before and
// throws StepError.
//
// Each stratum's indices go to its own row of `Indices`, whatever the stratum
// query lists: the rows of the two tables pair by stratum number and, when
// both hold as many rows, those left over pair in table order (so a stratum
// number edited in the entry grid changes no row count). A stratum of
// `Consolidado` without a row in `Indices` gets one; `Estrato` and
// `ImoveisProgramados` of a paired row are not touched. The stratum query
// keeps its text and is read again at the end.
namespace ConsolidadoCalculation {

void run(TDataModule1 &dm);

} // namespace ConsolidadoCalculation
