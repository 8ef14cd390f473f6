-- Production lines.

-- Whether the orders of a production table are shown now, for a line that shows its orders
-- by shift (linha_producao.visualiza_op_turno = 1): 1 while the table's shift is running
-- (server time, a shift may cross midnight), 0 outside it. NULL when the rule does not
-- apply (the line does not work by shift, or the table has no shift); callers read NULL as
-- shown. p_tipo names the calling program ('M' the production entry); every program
-- follows the same rule.
CREATE FUNCTION pkg_linha_producao.visualizaopturno(
    p_id_tabela_pcp numeric, p_id_linha_producao numeric, p_tipo text)
RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT CASE
             WHEN (tu.hora_inicio <= tu.hora_fim
                   AND agora.hora >= tu.hora_inicio AND agora.hora < tu.hora_fim)
               OR (tu.hora_inicio > tu.hora_fim
                   AND (agora.hora >= tu.hora_inicio OR agora.hora < tu.hora_fim))
             THEN 1 ELSE 0
           END
      FROM vordo_pcp.tabela_pcp t
      JOIN vordo_pcp.linha_producao l ON l.id_linha_producao = p_id_linha_producao
      JOIN vordo_pcp.turno tu ON tu.id_turno = t.id_turno
     CROSS JOIN (SELECT date_trunc('second', statement_timestamp())::time AS hora) agora
     WHERE t.id_tabela_pcp = p_id_tabela_pcp
       AND coalesce(l.visualiza_op_turno, 0) = 1
$$;
