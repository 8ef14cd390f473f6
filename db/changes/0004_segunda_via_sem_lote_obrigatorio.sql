-- A second copy stays on record after its box is gone: a return reversed after its new box's
-- label was printed again deletes that box's lot, and the log of the copy (which box, why, who,
-- where and when) is kept, as it is kept for a copy that could not be printed.
ALTER TABLE vordo_pcp.segunda_via DROP CONSTRAINT segunda_via_lote_fk;
