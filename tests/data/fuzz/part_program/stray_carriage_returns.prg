BO

 -8425I32  466252
AM X10,Y20
AG Kenvar.TargetReport a.trg,b.csv /M,0.05,-1e3080.05
